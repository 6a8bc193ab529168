#!/usr/bin/env python3
"""Fails when README.md, docs/ or tests/data/README.md state what the tree does not have: a
count of fixtures other than the manifest's, a total size of the fixtures other than theirs, a
test binary that no CMakeLists.txt adds, or steps of the test command other than those of
scripts/test.sh. Prints each finding as FILE:LINE: problem."""

import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STEPS_BEGIN = ("<!-- The steps below are checked against scripts/test.sh by "
               "tests/docs/check_docs.py. -->")
STEPS_END = "<!-- End of the checked steps. -->"


def Read(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as file:
        return file.read()


def Documents():
    """Returns the paths, from the root, of the documents that are checked."""
    docs = sorted(os.path.relpath(path, ROOT)
                  for path in glob.glob(os.path.join(ROOT, "docs", "*.md")))
    return ["README.md", "tests/data/README.md"] + docs


def Fixtures():
    """Returns the paths of the fixture files that the manifest lists and that exist."""
    manifest = json.loads(Read("tests/data/fixtures.json"))["fixtures"]
    return [os.path.join(ROOT, "tests", "data", entry["file"]) for entry in manifest
            if not entry.get("absent")]


def TestBinaries():
    """Returns the names of the test programs that the tests' CMakeLists.txt files add."""
    names = set()
    for path in glob.glob(os.path.join(ROOT, "tests", "**", "CMakeLists.txt"), recursive=True):
        with open(path, encoding="utf-8") as file:
            text = file.read()
        names.update(re.findall(r"\b(?:tarvelo_add_test|tarvelo_add_module_test|tarvelo_add_rendering_test|add_executable)"
                                r"\(\s*([A-Za-z0-9_]+)", text))
    return names


def TestCommandSteps():
    """Returns the steps of scripts/test.sh in their order: each preset it builds and each
    script of tests/ it runs."""
    steps = []
    for line in Read("scripts/test.sh").splitlines():
        line = line.split("#", 1)[0]
        loop = re.match(r"\s*for preset in ([\w\- ]+); do", line)
        if loop:
            steps += loop.group(1).split()
        steps += re.findall(r"--preset ([\w\-]+)", line)
        steps += re.findall(r"\bbash (tests/\S+\.sh)", line)
    return list(dict.fromkeys(steps))


def Presets():
    return {preset["name"] for preset in json.loads(Read("CMakePresets.json"))["configurePresets"]}


def LineOf(text, offset):
    return text.count("\n", 0, offset) + 1


def CheckFixtureFigures(path, text, problems):
    fixtures = Fixtures()
    for match in re.finditer(r"\b(\d[\d,]*)\s+(?:media\s+)?fixtures\b", text):
        stated = int(match.group(1).replace(",", ""))
        if stated != len(fixtures):
            problems.append("%s:%d: states %d fixtures; tests/data/fixtures.json lists %d files"
                            % (path, LineOf(text, match.start()), stated, len(fixtures)))
    total_kb = round(sum(os.path.getsize(file) for file in fixtures) / 10000) * 10
    for match in re.finditer(r"All files together\s+are about (\d+) KB", text):
        if int(match.group(1)) != total_kb:
            problems.append("%s:%d: states %s KB of fixtures; they are about %d KB"
                            % (path, LineOf(text, match.start()), match.group(1), total_kb))


def CheckTestNames(path, text, problems):
    binaries = TestBinaries()
    # A name followed by a file's extension or a folder's slash names a file, not a program;
    # one followed by a parenthesis is a CMake function.
    for match in re.finditer(r"(?<![\w.])([a-z][a-z0-9_]*_test)\b(?![./(\w])", text):
        if match.group(1) not in binaries:
            problems.append("%s:%d: names the test binary %s, which no CMakeLists.txt adds"
                            % (path, LineOf(text, match.start()), match.group(1)))


def CheckTestCommandSteps(path, text, problems):
    if STEPS_BEGIN not in text:
        return
    start = text.index(STEPS_BEGIN)
    end = text.index(STEPS_END, start)
    presets = Presets()
    named = [name for name in re.findall(r"`([^`]+)`", text[start:end])
             if name in presets or name.endswith(".sh")]
    steps = TestCommandSteps()
    if named != steps:
        problems.append("%s:%d: the test command's steps are %s; scripts/test.sh has %s"
                        % (path, LineOf(text, start), ", ".join(named), ", ".join(steps)))


def main():
    problems = []
    for path in Documents():
        text = Read(path)
        CheckFixtureFigures(path, text, problems)
        CheckTestNames(path, text, problems)
        CheckTestCommandSteps(path, text, problems)
    if STEPS_BEGIN not in Read("README.md"):
        problems.append("README.md: the marked list of the test command's steps is missing")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
