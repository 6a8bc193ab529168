#!/usr/bin/env python3
"""Writes the fixture table of tests/data/README.md from tests/data/fixtures.json, between the
README's two marker lines. With --check it writes nothing and fails when the README's table is
not the one that the manifest gives."""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MANIFEST = os.path.join(HERE, "fixtures.json")
README = os.path.join(HERE, "README.md")
BEGIN = "<!-- The table below is written by fixture_table.py from fixtures.json: edit those. -->"
END = "<!-- End of the table written by fixture_table.py. -->"


def Cell(text):
    return text.replace("|", "\\|")


def Value(value):
    return "empty" if value == [] else str(value)


def Stream(kind, fields):
    """Returns "Audio PCM, 2", "Video RGB 24, 120, 160" or "Audio none"."""
    values = list(fields.values())
    if values[0] == "" and all(value == [] for value in values[1:]):
        return kind + " none"
    return "%s %s, %s" % (kind, values[0] or '""', ", ".join(Value(v) for v in values[1:]))


def Reports(answer):
    """Returns what the answer says, in words for the table."""
    if "error" in answer:
        error = answer["error"]
        text = "error %s: %s" % (error["identifier"], " ".join(error["message"].split()))
    else:
        text = "Duration %s; %s; %s" % (Value(answer["Duration"]), Stream("Audio", answer["Audio"]),
                                        Stream("Video", answer["Video"]))
    for warning in answer["warnings"]:
        text += "; warning %s" % warning["identifier"]
    return text


def Table(fixtures):
    lines = ["| File | What it is | What the reader makes of it | Module reports on Linux |",
             "|---|---|---|---|"]
    for fixture in fixtures:
        about = ("no such file: " if fixture.get("absent") else "") + fixture["about"]
        lines.append("| `%s` | %s | %s | %s |" % (fixture["file"], Cell(about),
                                                  Cell(fixture.get("reader", "")),
                                                  Cell(Reports(fixture["answer"]))))
    return "\n".join(lines) + "\n"


def WithTable(readme, table):
    """Returns the README with the text between its marker lines replaced by the table."""
    start = readme.index(BEGIN + "\n") + len(BEGIN) + 1
    end = readme.index(END, start)
    return readme[:start] + table + readme[end:]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true",
                        help="fail when README.md's table differs; write nothing")
    args = parser.parse_args()
    with open(MANIFEST, encoding="utf-8") as file:
        fixtures = json.load(file)["fixtures"]
    with open(README, encoding="utf-8") as file:
        readme = file.read()
    if BEGIN not in readme or END not in readme:
        print("%s: the marker lines of the fixture table are missing" % README, file=sys.stderr)
        return 1
    written = WithTable(readme, Table(fixtures))
    if args.check:
        if written != readme:
            print("%s: the fixture table is not the one fixtures.json gives; run "
                  "python3 tests/data/fixture_table.py" % README, file=sys.stderr)
            return 1
        return 0
    with open(README, "w", encoding="utf-8") as file:
        file.write(written)
    return 0


if __name__ == "__main__":
    sys.exit(main())
