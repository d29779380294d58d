"""Reads an Excel workbook with openpyxl and prints what the tests check, as one JSON
object: the sheets in their order, each with its name, its frozen cell, its columns'
widths, and its cells row by row (value, type, number format, bold); and the dates the
document's properties give, created and modified, ISO 8601 in UTC.

    /usr/bin/python3 xlsx_reader.py FILE.xlsx
    /usr/bin/python3 xlsx_reader.py --check     # exits 0 when openpyxl is there
"""
import json
import sys

import openpyxl


def cell(c):
    return {"value": c.value, "type": c.data_type, "format": c.number_format,
            "bold": bool(c.font.b)}


def main(path):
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


if __name__ == "__main__":
    if sys.argv[1] != "--check":
        main(sys.argv[1])
