#!/usr/bin/env python3
"""Prints how many bytes a command reads from one file: bytes_read.py FILE COMMAND...

Runs COMMAND under strace and adds up what every read of a descriptor that the command (or
a thread or child of it) opened on FILE returned. Needs strace."""
import os
import re
import subprocess
import sys
import tempfile

OPEN = re.compile(r'^(\d+)\s+(?:openat|open)\((?:[^,]+, )?"((?:[^"\\]|\\.)*)",.*\)\s+=\s+(\d+)')
READ = re.compile(r'^(\d+)\s+(?:read|pread64|readv|preadv|preadv2)\((\d+),.*\)\s+=\s+(\d+)')
CLOSE = re.compile(r'^(\d+)\s+close\((\d+)\)\s+=\s+0')
RESUMED = re.compile(r'^(\d+)\s+<\.\.\. (\w+) resumed>')


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: bytes_read.py FILE COMMAND...")
    target = os.path.realpath(sys.argv[1])
    with tempfile.NamedTemporaryFile(suffix=".strace") as log:
        subprocess.run(["strace", "-f", "-qq", "-s", "4096", "-o", log.name,
                        "-e", "trace=open,openat,close,read,pread64,readv,preadv,preadv2",
                        *sys.argv[2:]],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        lines = open(log.name, encoding="utf-8", errors="replace").read().splitlines()
    # Threads share their process's descriptors; strace -f names each thread by its own id,
    # so the descriptors are followed across every thread alike.
    pending = {}
    open_on_target = set()
    total = 0
    for line in lines:
        if " <unfinished ...>" in line:
            pending[line.split()[0]] = line.replace(" <unfinished ...>", "")
            continue
        resumed = RESUMED.match(line)
        if resumed and resumed.group(1) in pending:
            line = pending.pop(resumed.group(1)) + line[resumed.end():]
        if match := OPEN.match(line):
            path = match.group(2).encode().decode("unicode_escape")
            if os.path.realpath(path) == target:
                open_on_target.add(int(match.group(3)))
        elif match := READ.match(line):
            if int(match.group(2)) in open_on_target:
                total += int(match.group(3))
        elif match := CLOSE.match(line):
            open_on_target.discard(int(match.group(2)))
    print(total)


if __name__ == "__main__":
    main()
