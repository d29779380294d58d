"""Reads an Excel workbook with openpyxl and prints what the tests check, as one JSON
object: the sheets in their order, each with its name, its frozen cell, its columns'
widths, and its cells row by row (value, type, number format, bold); and the dates the
document's properties give, created and modified, ISO 8601 in UTC.

With --csv, reads it instead with xlsx2csv, a second reader with a parser of its own, and
prints the sheets as it converts them: [{"name", "rows": [[field, ...], ...]}].

    /usr/bin/python3 xlsx_reader.py FILE.xlsx
    /usr/bin/python3 xlsx_reader.py --csv FILE.xlsx
    /usr/bin/python3 xlsx_reader.py --check       # exits 0 when openpyxl is there
    /usr/bin/python3 xlsx_reader.py --check-csv   # exits 0 when xlsx2csv is there
"""
import csv
import io
import json
import re
import subprocess
import sys


def cell(c):
    return {"value": c.value, "type": c.data_type, "format": c.number_format,
            "bold": bool(c.font.b)}


def main(path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        sheets.append({
            "name": ws.title,
            "freeze": ws.freeze_panes,
            "widths": {letter: d.width for letter, d in ws.column_dimensions.items()
                       if d.customWidth},
            "rows": [[cell(c) for c in row] for row in ws.iter_rows()],
        })
    dates = {"created": book.properties.created, "modified": book.properties.modified}
    json.dump({"sheets": sheets,
               "properties": {name: date.isoformat() if date else None
                              for name, date in dates.items()}}, sys.stdout)


# Each sheet starts with a line of its own: the delimiter (here the record separator, which
# no written text holds bare), its number and its name.
SHEET_LINE = re.compile(r"(?:^|\n)\x1e (\d+) - ([^\n]*)\n")


def csv_main(path):
    run = subprocess.run(["xlsx2csv", "--all", "--sheetdelimiter", "x30", path],
                         capture_output=True, check=False)
    if run.returncode != 0 or run.stderr:
        sys.exit("xlsx2csv failed (%d): %s" % (run.returncode, run.stderr.decode()))
    parts = SHEET_LINE.split(run.stdout.decode("utf-8"))
    sheets = []
    for at in range(1, len(parts), 3):
        rows = list(csv.reader(io.StringIO(parts[at + 2], newline="")))
        sheets.append({"name": parts[at + 1], "rows": rows})
    json.dump(sheets, sys.stdout)


if __name__ == "__main__":
    if sys.argv[1] == "--check":
        import openpyxl  # noqa: F401  (fails, exiting 1, when it is missing)
    elif sys.argv[1] == "--check-csv":
        sys.exit(subprocess.run(["xlsx2csv", "--version"], capture_output=True).returncode)
    elif sys.argv[1] == "--csv":
        csv_main(sys.argv[2])
    else:
        main(sys.argv[1])
