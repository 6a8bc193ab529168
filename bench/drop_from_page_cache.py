#!/usr/bin/env python3
"""Drops the given files from the page cache (posix_fadvise DONTNEED), so that the next run
reads them from the disk again. Pages that a running process maps stay; nothing is written.

Usage: drop_from_page_cache.py FILE...
"""
import os
import sys

for name in sys.argv[1:]:
    fd = os.open(name, os.O_RDONLY)
    try:
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)
