#!/usr/bin/env python3
"""Writes a copy of an AVI or MP4 file whose media data is grown with zero bytes to a size.

Usage: grow_media_data.py SOURCE TARGET SIZE

The movi list of an AVI, or the mdat box of an MP4, gets SIZE minus the source's size more
bytes at its end, and its size field (and the RIFF size) says so; whatever follows it, the
AVI's idx1 or the MP4's moov, moves behind the new bytes unchanged. That keeps the file valid:
idx1 offsets count from the start of movi, and the MP4's chunk offsets point into mdat's old
part, neither of which moves. The added bytes are a hole, so the file takes no disk space.
"""
import struct
import sys


def riff_movi(data):
    """Returns the offsets and layouts of the size fields to grow, and where movi ends."""
    if data[0:4] != b"RIFF" or data[8:12] != b"AVI ":
        sys.exit("not an AVI file")
    at = 12
    while at + 12 <= len(data):
        fourcc, size = struct.unpack_from("<4sI", data, at)
        if fourcc == b"LIST" and data[at + 8:at + 12] == b"movi":
            return [(4, "<I"), (at + 4, "<I")], at + 8 + size
        at += 8 + size + (size & 1)
    sys.exit("no movi list")


def mp4_mdat(data):
    """Returns the offset and layout of the size field to grow, and where mdat ends."""
    at = 0
    while at + 8 <= len(data):
        size, fourcc = struct.unpack_from(">I4s", data, at)
        if size < 8:
            sys.exit("a box of 64-bit or open size before mdat; not handled")
        if fourcc == b"mdat":
            return [(at, ">I")], at + size
        at += size
    sys.exit("no mdat box")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[2])
    source, target, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    data = bytearray(open(source, "rb").read())
    extra = size - len(data)
    is_riff = data[0:4] == b"RIFF"
    if extra < 0 or (is_riff and extra % 2):
        sys.exit("the size must be at least the source's, and an AVI must grow by an even number")
    fields, data_end = riff_movi(data) if is_riff else mp4_mdat(data)
    for offset, layout in fields:
        grown = struct.unpack_from(layout, data, offset)[0] + extra
        if grown >= 1 << 32:
            sys.exit("the grown data does not fit a 32-bit size")
        struct.pack_into(layout, data, offset, grown)
    with open(target, "wb") as out:
        out.write(data[:data_end])
        out.seek(extra, 1)
        out.write(data[data_end:])
        out.truncate(size)


if __name__ == "__main__":
    main()
