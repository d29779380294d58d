#!/usr/bin/env python3
"""Holds the README's layout table to the build: every module the build makes has its row,
every row of a folder with sources is a module, and the modules a row says it may use are
the ones its CMakeLists declares (MAY_USE), no more and no fewer.

usage: readme_layout.py README.md footing_layers.txt
"""
import re
import sys


def table_rows(readme):
    """{folder: set of modules named in backticks under "May use"} of the Layout table."""
    text = open(readme, encoding="utf-8").read()
    section = text.split("## Layout", 1)[1].split("\n## ", 1)[0]
    rows = {}
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`").rstrip("/")
        rows[folder] = set(re.findall(r"`([a-z]+)`", cells[2]))
    return rows


def build_layers(path):
    layers = {}
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line:
            folder, used = line.split(":", 1)
            layers[folder] = set(u for u in used.split(",") if u)
    return layers


def main():
    rows = table_rows(sys.argv[1])
    layers = build_layers(sys.argv[2])
    faults = []
    for folder, used in sorted(layers.items()):
        if folder not in rows:
            faults.append(f"{folder}/ is a module of the build but has no row in the README")
        elif rows[folder] != used:
            faults.append(
                f"{folder}/: the README says it may use {sorted(rows[folder])}, "
                f"the build declares {sorted(used)}")
    for folder, used in sorted(rows.items()):
        if folder not in layers and used:
            faults.append(f"{folder}/ has a row that names modules, but the build makes no "
                          "such module")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
