#!/usr/bin/env python3
"""Writes the fixtures that no encoder writes as the tests need them, byte by byte from the
formats' definitions: make_fixtures.sh calls it with the file to write and what it needs.

  write_fixtures.py twos OUT.aifc            AIFF-C 'twos': 16-bit big-endian PCM, 8 kHz mono
  write_fixtures.py gsm GSM_FRAMES OUT.aifc  AIFF-C 'GSM ' around raw GSM 06.10 frames, with
                                             COMM's frame count in sample frames (160 a block)
  write_fixtures.py 16sv OUT.iff             IFF 16SV: 16-bit big-endian PCM, 8 kHz mono
  write_fixtures.py amr OUT.amr              AMR-NB storage format, 16 frames of 12.2 kbit/s
  write_fixtures.py hdmv IN.ts OUT.ts        the transport stream with an 'HDMV' registration
                                             descriptor added to each stream of its PMT
  write_fixtures.py nosize IN.mp4 OUT.mp4    the MP4 with the width and height of its mp4v
                                             sample entry set to 0
  write_fixtures.py sparse IN.mpg OUT.mpg    the MPEG-1 system stream with the time stamps of
                                             all but every fifth stamped video packet turned
                                             into stuffing
"""
import math
import struct
import sys

RATE = 8000
SAMPLES = 2560  # 0.32 s


def tone16():
    return [int(12000 * math.sin(2 * math.pi * 440 * n / RATE)) for n in range(SAMPLES)]


def extended80(value):
    """The 80-bit IEEE 754 extended number of AIFF's sample rate (a positive integer)."""
    exponent = value.bit_length() - 1
    mantissa = value << (63 - exponent)
    return struct.pack(">HQ", 16383 + exponent, mantissa)


def chunk(kind, body):
    pad = b"\0" if len(body) % 2 else b""
    return kind + struct.pack(">I", len(body)) + body + pad


def aifc(compression, name, frames, bits, data):
    comm = struct.pack(">hIh", 1, frames, bits) + extended80(RATE) + compression
    comm += bytes([len(name)]) + name + (b"" if len(name) % 2 else b"\0")
    body = b"AIFC" + chunk(b"FVER", struct.pack(">I", 0xA2805140)) + chunk(b"COMM", comm)
    body += chunk(b"SSND", struct.pack(">II", 0, 0) + data)
    return chunk(b"FORM", body)


def twos():
    data = b"".join(struct.pack(">h", s) for s in tone16())
    return aifc(b"twos", b"", SAMPLES, 16, data)


def gsm(frames_path):
    with open(frames_path, "rb") as source:
        data = source.read()
    blocks = len(data) // 33
    return aifc(b"GSM ", b"GSM 06.10", blocks * 160, 16, data[: blocks * 33])


def iff16sv():
    data = b"".join(struct.pack(">h", s) for s in tone16())
    vhdr = struct.pack(">IIIHBBI", SAMPLES, 0, 0, RATE, 1, 0, 0x10000)
    return chunk(b"FORM", b"16SV" + chunk(b"VHDR", vhdr) + chunk(b"BODY", data))


def amr():
    # Frame type 7 (12.2 kbit/s), quality bit set: one header byte and 31 bytes of speech bits.
    frame = bytes([0x3C]) + bytes((n * 37) & 0xFF for n in range(31))
    return b"#!AMR\n" + frame * 16


def crc32_mpeg(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def hdmv(in_path):
    with open(in_path, "rb") as source:
        ts = bytearray(source.read())
    pmt_pids = set()
    for at in range(0, len(ts), 188):
        packet = ts[at : at + 188]
        pid = ((packet[1] & 0x1F) << 8) | packet[2]
        if not packet[1] & 0x40 or packet[3] & 0x20:
            continue  # only section starts without an adaptation field are rewritten
        start = 5 + packet[4]
        if pid == 0:
            length = ((packet[start + 1] & 0x0F) << 8) | packet[start + 2]
            entries = packet[start + 8 : start + 3 + length - 4]
            for e in range(0, len(entries), 4):
                if entries[e : e + 2] != b"\0\0":
                    pmt_pids.add(((entries[e + 2] & 0x1F) << 8) | entries[e + 3])
        elif pid in pmt_pids and packet[start] == 0x02:
            length = ((packet[start + 1] & 0x0F) << 8) | packet[start + 2]
            section = bytes(packet[start : start + 3 + length - 4])
            info = ((section[10] & 0x0F) << 8) | section[11]
            out = bytearray(section[: 12 + info])
            at_es = 12 + info
            while at_es < len(section):
                es_info = ((section[at_es + 3] & 0x0F) << 8) | section[at_es + 4]
                descriptor = b"\x05\x04HDMV"
                out += section[at_es : at_es + 3]
                out += struct.pack(">H", 0xF000 | (es_info + len(descriptor)))
                out += descriptor + section[at_es + 5 : at_es + 5 + es_info]
                at_es += 5 + es_info
            new_length = len(out) - 3 + 4
            out[1] = (out[1] & 0xF0) | (new_length >> 8)
            out[2] = new_length & 0xFF
            out += struct.pack(">I", crc32_mpeg(out))
            payload = bytes(packet[:start]) + bytes(out)
            assert len(payload) <= 188, "the PMT no longer fits its packet"
            ts[at : at + 188] = payload + b"\xFF" * (188 - len(payload))
    return bytes(ts)


def nosize(in_path):
    with open(in_path, "rb") as source:
        mp4 = bytearray(source.read())
    entry = mp4.find(b"mp4v")
    assert entry > 0, "no mp4v sample entry"
    # After the entry's type: 6 reserved bytes, the data reference index, version, revision,
    # vendor, temporal and spatial quality; then width and height, 16 bits each.
    size_at = entry + 4 + 6 + 2 + 2 + 2 + 4 + 4 + 4
    mp4[size_at : size_at + 4] = b"\0\0\0\0"
    return bytes(mp4)


def sparse(in_path):
    with open(in_path, "rb") as source:
        ps = bytearray(source.read())
    stamped = 0
    at = ps.find(b"\0\0\1\xE0")
    while at >= 0:
        field = at + 6  # after the start code and the packet length
        while ps[field] == 0xFF:
            field += 1  # stuffing
        if ps[field] & 0xC0 == 0x40:
            field += 2  # STD buffer size
        size = {0x20: 5, 0x30: 10}.get(ps[field] & 0xF0)
        if size:
            if stamped % 5:
                ps[field : field + size] = b"\xFF" * (size - 1) + b"\x0F"
            stamped += 1
        at = ps.find(b"\0\0\1\xE0", at + 4)
    return bytes(ps)


def main(argv):
    kind, *paths = argv[1:]
    writers = {"twos": twos, "gsm": gsm, "16sv": iff16sv, "amr": amr, "hdmv": hdmv, "sparse": sparse, "nosize": nosize}
    data = writers[kind](*paths[:-1])
    with open(paths[-1], "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main(sys.argv)
