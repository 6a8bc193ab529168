#!/usr/bin/env python3
"""Probes every fixture of tests/data/fixtures.json with the Windows build under Wine's
DirectShow and checks its answer: the one that expected_under_wine.json gives where Wine
answers otherwise than Linux, else the fixture's answer on Linux from the manifest. Prints one
line per check and closes with "N passed, N failed"."""

import argparse
import json
import os
import subprocess
import sys
import tempfile

FIXTURE_FOLDER = "tests/data"
MANIFEST = os.path.join(FIXTURE_FOLDER, "fixtures.json")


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
    """Runs the Windows programs under Wine, one at a time."""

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


def AsInManifest(answer):
    """Returns the answer as the manifest holds it: without Path, and an error without Filename
    either (the command names the file of every line, the manifest only a struct's)."""
    dropped = {"Path", "Filename"} if "error" in answer else {"Path"}
    return {key: value for key, value in answer.items() if key not in dropped}


def LoadJson(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def CheckTable(fixtures, rows, checks):
    """Each row names a fixture once, says why, and differs from the answer on Linux."""
    linux = {fixture["file"]: fixture["answer"] for fixture in fixtures}
    seen = set()
    for row in rows:
        problems = []
        if row["file"] not in linux:
            problems.append("no fixture of this name in %s" % MANIFEST)
        elif row["answer"] == linux[row["file"]]:
            problems.append("Wine answers as Linux does: remove the row")
        if row["file"] in seen:
            problems.append("a second row for the same fixture")
        if not row.get("why"):
            problems.append('give "why": what tarvelo-graph shows under Wine')
        seen.add(row["file"])
        if problems:
            checks.Record(False, "table: %s" % row["file"], problems)


def CheckAnswers(root, fixtures, rows, runner, checks):
    differing = {row["file"]: row["answer"] for row in rows}
    for fixture in fixtures:
        path = os.path.join(root, FIXTURE_FOLDER, fixture["file"])
        folder = WindowsPath(os.path.dirname(path))
        name = os.path.basename(path)
        expected = differing.get(fixture["file"], fixture["answer"])
        label = "under Wine: %s%s" % (fixture["file"],
                                      "" if fixture["file"] in differing else " (as on Linux)")
        status, stdout, stderr = runner.UnderWine("tarvelo-probe.exe", "--json", "--folder",
                                                  folder, name)
        answer, problem = ParseAnswer(status, stdout, stderr)
        if answer is None:
            checks.Record(False, label, [problem])
            continue
        expectedStatus = 1 if "error" in expected else 0
        problems = []
        if answer.get("Path") != folder:
            problems.append("Path %r, expected %r" % (answer.get("Path"), folder))
        if "error" in answer and answer.get("Filename") != name:
            problems.append("Filename %r, expected %r" % (answer.get("Filename"), name))
        if AsInManifest(answer) != expected:
            problems.append("expected " + json.dumps(expected, ensure_ascii=False))
            problems.append("got      " + json.dumps(AsInManifest(answer), ensure_ascii=False))
        if status != expectedStatus:
            problems.append("exit status %d, expected %d" % (status, expectedStatus))
        if problems:
            _, graph, _ = runner.UnderWine("tarvelo-graph.exe", folder, name)
            problems.append("tarvelo-graph: " + graph.strip())
        checks.Record(not problems, label, problems)


def CheckGraphPrinter(root, runner, checks):
    status, _, _ = runner.UnderWine("tarvelo-graph.exe")
    checks.Record(status == 2, "tarvelo-graph under Wine: no arguments give exit status 2",
                  ["exit status %s" % status])
    folder = WindowsPath(os.path.join(root, FIXTURE_FOLDER))
    status, stdout, _ = runner.UnderWine("tarvelo-graph.exe", folder, "no such file.wav")
    checks.Record(status == 1 and '"renderFile":"0x80070002' in stdout,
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
    parser.add_argument("--wine", required=True, help="the Wine loader")
    parser.add_argument("--time-limit", type=int, required=True, help="seconds per run")
    args = parser.parse_args()

    fixtures = LoadJson(os.path.join(args.root, MANIFEST))["fixtures"]
    rows = LoadJson(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                 "expected_under_wine.json"))["rows"]
    runner = Runner(args)
    checks = Checks()
    CheckTable(fixtures, rows, checks)
    CheckGraphPrinter(args.root, runner, checks)
    CheckAnswers(args.root, fixtures, rows, runner, checks)
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
