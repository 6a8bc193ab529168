#!/usr/bin/env python3
"""Checks the Windows build under Wine's DirectShow against the pinned answers in
expected_under_wine.json, and against the portable build for the fixtures that Wine
describes faithfully. Prints one line per check and closes with "N passed, N failed"."""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# Media files below these folders must each have a row in the table.
FIXTURE_FOLDERS = ("tests/data", "tests/data/avformat")
NOT_FIXTURES = (".sh", ".py", ".txt", ".md")
DURATION_TOLERANCE = 0.001  # seconds


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def Record(self, ok, label, details=()):
        print(("PASS  " if ok else "FAIL  ") + label, flush=True)
        for line in details if not ok else ():
            print("      " + line, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1


class Runner:
    """Runs the Windows programs under Wine and the portable program natively, one at a time."""

    def __init__(self, args):
        self.args = args

    def _Run(self, command):
        # Files, not pipes: a Wine service started by the run may keep its output open.
        with tempfile.TemporaryFile() as stdout, tempfile.TemporaryFile() as stderr:
            try:
                done = subprocess.run(command, stdout=stdout, stderr=stderr,
                                      stdin=subprocess.DEVNULL, timeout=self.args.time_limit)
            except subprocess.TimeoutExpired:
                subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
                return None, "", "stopped after %d s" % self.args.time_limit
            stdout.seek(0)
            stderr.seek(0)
            return (done.returncode, stdout.read().decode("utf-8", "replace"),
                    stderr.read().decode("utf-8", "replace"))

    def UnderWine(self, program, *arguments):
        return self._Run([self.args.wine, os.path.join(self.args.windows_bin, program),
                          *arguments])

    def Portable(self, *arguments):
        return self._Run([os.path.join(self.args.portable_bin, "tarvelo-probe"), *arguments])


def WindowsPath(path):
    return "Z:" + os.path.realpath(path).replace("/", "\\")


def ParseAnswer(status, stdout, stderr):
    """Returns the one JSON answer that tarvelo-probe printed, or a text saying what went wrong."""
    lines = [line for line in stdout.splitlines() if line.strip()]
    if status is None or len(lines) != 1:
        return None, "exit %s, stdout %r, stderr %r" % (status, stdout[-400:], stderr[-400:])
    try:
        return json.loads(lines[0]), None
    except json.JSONDecodeError as error:
        return None, "not JSON (%s): %r" % (error, lines[0])


def WithoutPath(answer):
    return {key: value for key, value in answer.items() if key != "Path"}


def SameStruct(windows, portable):
    """Compares two answers field by field, Path aside, durations within 1 ms."""
    a, b = WithoutPath(windows), WithoutPath(portable)
    if "Duration" in a and "Duration" in b:
        if abs(a.pop("Duration") - b.pop("Duration")) > DURATION_TOLERANCE:
            return False
    return a == b


def CheckRowsCoverFixtures(root, rows, checks):
    listed = {(row["folder"], row["name"]) for row in rows}
    for folder in FIXTURE_FOLDERS:
        for name in sorted(os.listdir(os.path.join(root, folder))):
            path = os.path.join(root, folder, name)
            if os.path.isfile(path) and not name.endswith(NOT_FIXTURES):
                if (folder, name) not in listed:
                    checks.Record(False, "table: %s/%s has no row" % (folder, name),
                                  ["add its answer under Wine to expected_under_wine.json"])
    for row in rows:
        if ("agreement" in row) == ("leftOut" in row):
            checks.Record(False, "table: %s/%s" % (row["folder"], row["name"]),
                          ['give either "agreement": true or "leftOut": "<reason>"'])


def CheckPinnedAnswers(root, rows, runner, checks):
    answers = {}
    for row in rows:
        folder = WindowsPath(os.path.join(root, row["folder"]))
        label = "under Wine: %s/%s" % (row["folder"], row["name"])
        status, stdout, stderr = runner.UnderWine("tarvelo-probe.exe", "--json", "--folder",
                                                  folder, row["name"])
        answer, problem = ParseAnswer(status, stdout, stderr)
        if answer is None:
            checks.Record(False, label, [problem])
            continue
        answers[(row["folder"], row["name"])] = answer
        expectedStatus = 1 if "error" in row["answer"] else 0
        problems = []
        if "error" not in answer and answer.get("Path") != folder:
            problems.append("Path %r, expected %r" % (answer.get("Path"), folder))
        if WithoutPath(answer) != row["answer"]:
            problems.append("expected " + json.dumps(row["answer"], ensure_ascii=False))
            problems.append("got      " + json.dumps(WithoutPath(answer), ensure_ascii=False))
        if status != expectedStatus:
            problems.append("exit status %d, expected %d" % (status, expectedStatus))
        if problems:
            _, graph, _ = runner.UnderWine("tarvelo-graph.exe", folder, row["name"])
            problems.append("tarvelo-graph: " + graph.strip())
        checks.Record(not problems, label, problems)
    return answers


def CheckAgreement(root, rows, answers, runner, checks):
    for row in rows:
        key = (row["folder"], row["name"])
        if row.get("agreement") is not True or key not in answers:
            continue
        label = "same as the portable build: %s/%s" % key
        status, stdout, stderr = runner.Portable(
            "--json", "--folder", os.path.realpath(os.path.join(root, row["folder"])), row["name"])
        portable, problem = ParseAnswer(status, stdout, stderr)
        if portable is None:
            checks.Record(False, label, ["portable build: " + problem])
            continue
        checks.Record(SameStruct(answers[key], portable), label,
                      ["Windows  " + json.dumps(WithoutPath(answers[key]), ensure_ascii=False),
                       "portable " + json.dumps(WithoutPath(portable), ensure_ascii=False)])


def CheckGraphPrinter(root, runner, checks):
    status, _, _ = runner.UnderWine("tarvelo-graph.exe")
    checks.Record(status == 2, "tarvelo-graph under Wine: no arguments give exit status 2",
                  ["exit status %s" % status])
    folder = WindowsPath(os.path.join(root, "tests/data"))
    status, stdout, _ = runner.UnderWine("tarvelo-graph.exe", folder, "no such file.wav")
    checks.Record(status == 1 and '"renderFile":"0x80070002"' in stdout,
                  "tarvelo-graph under Wine: a missing file gives exit status 1 and its status",
                  ["exit status %s, stdout %r" % (status, stdout)])
    status, stdout, _ = runner.UnderWine("tarvelo-graph.exe", folder, "pcm_stereo.wav")
    checks.Record(status == 0 and '"name":"Wave Parser"' in stdout,
                  "tarvelo-graph under Wine: a WAV file is parsed by the stock Wave Parser",
                  ["exit status %s, stdout %r" % (status, stdout)])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the repository")
    parser.add_argument("--windows-bin", required=True, help="the Windows build's programs")
    parser.add_argument("--portable-bin", required=True, help="the portable build's programs")
    parser.add_argument("--wine", required=True, help="the Wine loader")
    parser.add_argument("--time-limit", type=int, required=True, help="seconds per run")
    args = parser.parse_args()

    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_under_wine.json")
    with open(table, encoding="utf-8") as file:
        rows = json.load(file)["rows"]
    runner = Runner(args)
    checks = Checks()
    CheckRowsCoverFixtures(args.root, rows, checks)
    CheckGraphPrinter(args.root, runner, checks)
    answers = CheckPinnedAnswers(args.root, rows, runner, checks)
    CheckAgreement(args.root, rows, answers, runner, checks)
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
