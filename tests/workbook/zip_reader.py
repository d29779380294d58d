"""Reads a zip archive with Python's zipfile, which checks each file's CRC-32 as it reads
it, and prints one JSON object: the first file whose CRC is wrong ("bad", null when none)
and every file in the archive's order with its name, compression method, date, size and
bytes in hex.

    /usr/bin/python3 zip_reader.py FILE.zip
"""
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as archive:
    bad = archive.testzip()
    files = [{"name": info.filename, "method": info.compress_type,
              "date": list(info.date_time), "size": info.file_size,
              "hex": archive.read(info).hex()} for info in archive.infolist()]
json.dump({"bad": bad, "files": files}, sys.stdout)
