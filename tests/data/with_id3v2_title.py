#!/usr/bin/env python3
"""Writes OUT as SOURCE behind an ID3v2.3 tag that holds a title ("tone") and 64 bytes of
padding, as taggers put one before a file's own header: with_id3v2_title.py SOURCE OUT"""
import struct
import sys


def syncsafe(size):
    return bytes((size >> shift) & 0x7F for shift in (21, 14, 7, 0))


def main():
    source, out = sys.argv[1:3]
    title = b"\x00tone"
    frame = b"TIT2" + struct.pack(">I", len(title)) + b"\x00\x00" + title
    tag = b"ID3\x03\x00\x00" + syncsafe(len(frame) + 64) + frame + bytes(64)
    with open(source, "rb") as data, open(out, "wb") as written:
        written.write(tag + data.read())


if __name__ == "__main__":
    main()
