#!/usr/bin/env python3
"""Probes every file of the corpus twice with tarvelo-probe --json: with the platform as built
(its libavformat reader linked with the clone's static libavformat) and with the platform
pointed at the reader linked with Debian's shared libavformat, and requires the same struct
(and the same warnings, or the same error) of both, but for the differences that the table
known_differences.json explains. A difference that the table does not hold fails, and so does
an entry of the table whose file no longer differs as it says.

  compare_builds.py PROBE SYSTEM_PLATFORM_DIR CORPUS_DIR KNOWN_DIFFERENCES_JSON

SYSTEM_PLATFORM_DIR holds libmediaplatform.so beside the reader's library built with
TARVELO_AVFORMAT=system: the platform loads the reader from beside itself, so that folder first
on the library path makes the same probe read through Debian's libavformat.
"""
import json
import os
import subprocess
import sys


def probe(command, corpus, names, environment):
    """Returns each file's JSON answer by its name."""
    paths = "".join(os.path.join(corpus, name) + "\0" for name in names)
    result = subprocess.run([command, "--json", "-0", "--files-from", "-"], input=paths.encode(),
                            capture_output=True, env=environment)
    if result.returncode not in (0, 1):
        sys.exit(f"{command} exited with status {result.returncode}:\n"
                 f"{result.stderr.decode(errors='replace')}")
    answers = [json.loads(line) for line in result.stdout.decode().splitlines()]
    return {answer["Filename"]: answer for answer in answers}


def answer_of_file(answer):
    """The answer without the file's name and folder, which both builds give alike."""
    return {field: value for field, value in answer.items() if field not in ("Filename", "Path")}


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    command, system_platform, corpus, known_path = sys.argv[1:]
    names = sorted(name for name in os.listdir(corpus)
                   if os.path.isfile(os.path.join(corpus, name)))
    if not names:
        sys.exit(f"{corpus} holds no file: write the corpus with make_corpus.py first")
    static = probe(command, corpus, names, dict(os.environ))
    system_environment = dict(os.environ)
    system_environment["LD_LIBRARY_PATH"] = os.pathsep.join(
        filter(None, [system_platform, os.environ.get("LD_LIBRARY_PATH")]))
    system = probe(command, corpus, names, system_environment)
    with open(known_path) as known_file:
        known = {entry["file"]: entry for entry in json.load(known_file)["differences"]}

    failures = []
    for name in names:
        if name not in static or name not in system:
            build = "static" if name not in static else "system"
            failures.append(f"{name}: no answer from the {build} build")
            continue
        found = {"static": answer_of_file(static[name]), "system": answer_of_file(system[name])}
        entry = known.pop(name, None)
        if entry is None:
            if found["static"] != found["system"]:
                failures.append(f"{name}: the builds differ, and known_differences.json does "
                                f"not say why:\n  {json.dumps(found)}")
        elif found["static"] == found["system"]:
            failures.append(f"{name}: the builds agree now; remove its entry from "
                            f"known_differences.json")
        elif found != {"static": entry["static"], "system": entry["system"]}:
            failures.append(f"{name}: the builds differ otherwise than known_differences.json "
                            f"says:\n  {json.dumps(found)}")
    failures += [f"{name}: known_differences.json names a file that the corpus does not hold"
                 for name in known]
    print(f"{len(names)} files probed with both builds")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
