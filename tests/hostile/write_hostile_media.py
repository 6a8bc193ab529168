#!/usr/bin/env python3
"""Writes small hostile media files into a folder, byte by byte from the formats' definitions,
each built so that the numbers or tables it claims would cost a reader far more than its size:

  write_hostile_media.py FOLDER

Files whose numbers overflow a reader's arithmetic:
  block_duration_max.mkv       a Matroska video block of the largest duration EBML can state
  two_block_durations_max.mkv  two such blocks
  late_block_duration_max.mkv  one such block in a cluster of a huge time stamp
  pcm_float_huge_layout.mkv    64-bit A_PCM/FLOAT/IEEE of 2^31-1 channels at 2^30+1 Hz
Files whose tables claim far more than their bytes hold:
  mp4v_huge_stsz.mp4           one mp4v track with a constant-size stsz of 89 M samples
  mp4v_three_huge_stsz.mp4     three such tracks
  png_huge_stsz.mov            QuickTime, the same table in a 'png ' track
  s263_huge_stsz.3gp           3GP, the same table in an H.263 track
  cmov_bomb.mov                a compressed movie box that inflates to 256 MiB
  zlib_block_bomb.mkv          a Matroska block compressed with zlib that inflates to 256 MiB
  many_cues.mkv                Matroska whose cues list 60,000 points
  png_eight_tracks.mov         QuickTime, eight 'png ' tracks of 600,000 samples each
  many_programs.ts             a transport stream whose program tables name 8,000 programs
  h264_streams_one.ts          a transport stream of one H.264 stream of access unit
                               delimiters, whose analysis keeps every packet
  h264_streams_hundred.ts      the same with 100 H.264 streams, each with a decoder of its own
  h264_streams_many.ts         the same with 10 programs of 180 streams, beyond the cap
Files for the name tables of a transport stream:
  iso6937_service.ts           an SDT naming its provider in ISO 6937 and its service in
                               ISO 8859-5, the name starting with its charset byte
None is larger than 1 MiB.
"""
import os
import struct
import sys
import zlib

HUGE_SAMPLES = 89_000_000
INFLATED_BYTES = 256 << 20


# --- Matroska (EBML) ---------------------------------------------------------------------------

def ebml(element_id, payload):
    """An element with an 8-byte size, which every reader accepts for every element."""
    return element_id + b"\x01" + len(payload).to_bytes(7, "big") + payload


def ebml_uint(element_id, value):
    return ebml(element_id, value.to_bytes(8, "big"))


def ebml_float(element_id, value):
    return ebml(element_id, struct.pack(">d", value))


def matroska(tracks, clusters, extra=b""):
    header = ebml(b"\x1a\x45\xdf\xa3",
                  ebml_uint(b"\x42\x86", 1) + ebml_uint(b"\x42\xf7", 1) +
                  ebml_uint(b"\x42\xf2", 4) + ebml_uint(b"\x42\xf3", 8) +
                  ebml(b"\x42\x82", b"matroska") + ebml_uint(b"\x42\x87", 4) +
                  ebml_uint(b"\x42\x85", 2))
    info = ebml(b"\x15\x49\xa9\x66", ebml_uint(b"\x2a\xd7\xb1", 1_000_000) +
                ebml(b"\x4d\x80", b"w") + ebml(b"\x57\x41", b"w"))
    segment = info + ebml(b"\x16\x54\xae\x6b", tracks) + extra + clusters
    return header + ebml(b"\x18\x53\x80\x67", segment)


def track(kind, codec, more=b""):
    return ebml(b"\xae", ebml_uint(b"\xd7", 1) + ebml_uint(b"\x73\xc5", 1) +
                ebml_uint(b"\x83", kind) + ebml(b"\x86", codec) + more)


def video_track_entry(more=b""):
    """A WMV2 video track of 64x48, its BITMAPINFOHEADER in the codec's private data."""
    bitmap = struct.pack("<IiiHH4sIiiII", 40, 64, 48, 1, 24, b"WMV2", 0, 0, 0, 0, 0)
    picture = ebml(b"\xe0", ebml_uint(b"\xb0", 64) + ebml_uint(b"\xba", 48))
    return track(1, b"V_MS/VFW/FOURCC", ebml(b"\x63\xa2", bitmap) + picture + more)


def block_group(data, duration):
    block = b"\x81" + struct.pack(">hB", 0, 0) + data
    return ebml(b"\xa0", ebml(b"\xa1", block) + ebml_uint(b"\x9b", duration))


def cluster(timecode, groups):
    return ebml(b"\x1f\x43\xb6\x75", ebml_uint(b"\xe7", timecode) + b"".join(groups))


def block_duration_max(blocks, cluster_time=0):
    groups = [block_group(b"a", 0x7FFF_FFFF_FFFF_FFFF) for _ in range(blocks)]
    return matroska(video_track_entry(), cluster(cluster_time, groups))


def pcm_float_huge_layout():
    # 8 bytes a sample x (2^31 - 1) channels x (2^30 + 1) Hz is 2^64 + 2^33 - 8 bytes a second.
    audio = ebml(b"\xe1", ebml_float(b"\xb5", 1073741825.0) + ebml_uint(b"\x9f", 2147483647) +
                 ebml_uint(b"\x62\x64", 64))
    tracks = track(2, b"A_PCM/FLOAT/IEEE", audio)
    simple_block = ebml(b"\xa3", b"\x81" + struct.pack(">hB", 0, 0x80) + bytes(64))
    return matroska(tracks, cluster(0, [simple_block]))


def zlib_block_bomb():
    compression = ebml(b"\x62\x40", ebml_uint(b"\x50\x31", 0) + ebml_uint(b"\x50\x32", 1) +
                       ebml_uint(b"\x50\x33", 0) +
                       ebml(b"\x50\x34", ebml_uint(b"\x42\x54", 0)))
    tracks = video_track_entry(ebml(b"\x6d\x80", compression))
    data = zlib.compress(bytes(INFLATED_BYTES), 9)
    return matroska(tracks, cluster(0, [block_group(data, 1)]))


def many_cues(count=60_000):
    # Short sizes keep each point small: ids, then a 1-byte size (0x80 | length).
    def short(element_id, payload):
        return element_id + bytes([0x80 | len(payload)]) + payload
    points = b"".join(
        short(b"\xbb", short(b"\xb3", struct.pack(">I", n)) +
              short(b"\xb7", short(b"\xf7", b"\x01") + short(b"\xf1", b"\x00")))
        for n in range(count))
    cues = ebml(b"\x1c\x53\xbb\x6b", points)
    return matroska(video_track_entry(), cluster(0, [block_group(b"a", 1)]), cues)


# --- ISO media (MP4, QuickTime, 3GP) -----------------------------------------------------------

def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def full_box(kind, payload, flags=0):
    return box(kind, struct.pack(">I", flags) + payload)


IDENTITY = struct.pack(">9I", 0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000)


def video_entry(code):
    fields = bytes(6) + struct.pack(">H", 1) + bytes(16) + struct.pack(">HHII", 64, 48,
                                                                        0x480000, 0x480000)
    fields += bytes(4) + struct.pack(">H", 1) + bytes(32) + struct.pack(">Hh", 24, -1)
    return box(code, fields)


def video_track(track_id, code, data_offset, samples=HUGE_SAMPLES):
    tkhd = full_box(b"tkhd", struct.pack(">5I", 0, 0, track_id, 0, 1000) + bytes(8) +
                    struct.pack(">hhhH", 0, 0, 0, 0) + IDENTITY +
                    struct.pack(">II", 64 << 16, 48 << 16), flags=3)
    mdhd = full_box(b"mdhd", struct.pack(">4IHH", 0, 0, 25, samples, 0x55C4, 0))
    hdlr = full_box(b"hdlr", struct.pack(">I4s", 0, b"vide") + bytes(12) + b"\0")
    dinf = box(b"dinf", full_box(b"dref", struct.pack(">I", 1) + full_box(b"url ", b"", 1)))
    stbl = box(b"stbl",
               full_box(b"stsd", struct.pack(">I", 1) + video_entry(code)) +
               full_box(b"stts", struct.pack(">III", 1, samples, 1)) +
               full_box(b"stsc", struct.pack(">IIII", 1, 1, samples, 1)) +
               full_box(b"stsz", struct.pack(">II", 1, samples)) +
               full_box(b"stco", struct.pack(">II", 1, data_offset)))
    minf = box(b"minf", full_box(b"vmhd", struct.pack(">HHHH", 0, 0, 0, 0), 1) + dinf + stbl)
    return box(b"trak", tkhd + box(b"mdia", mdhd + hdlr + minf))


def movie_header(tracks):
    return full_box(b"mvhd", struct.pack(">5IH", 0, 0, 1000, 1000, 0x10000, 0x100) + bytes(10) +
                    IDENTITY + bytes(24) + struct.pack(">I", tracks + 1))


def huge_stsz(brand, code, tracks=1, samples=HUGE_SAMPLES):
    ftyp = box(b"ftyp", brand + struct.pack(">I", 0) + brand)
    mdat = box(b"mdat", bytes(16))
    offset = len(ftyp) + 8
    moov = box(b"moov", movie_header(tracks) +
               b"".join(video_track(n + 1, code, offset, samples) for n in range(tracks)))
    return ftyp + mdat + moov


def cmov_bomb():
    inner = box(b"moov", movie_header(1) + box(b"free", bytes(INFLATED_BYTES)) +
                video_track(1, b"png ", 0, samples=1))
    compressed = zlib.compress(inner, 9)
    cmov = box(b"cmov", box(b"dcom", b"zlib") +
               box(b"cmvd", struct.pack(">I", len(inner)) + compressed))
    ftyp = box(b"ftyp", b"qt  " + struct.pack(">I", 0) + b"qt  ")
    return ftyp + box(b"moov", cmov)


# --- MPEG transport stream ---------------------------------------------------------------------

def crc32_mpeg2(data):
    crc = 0xFFFFFFFF
    for byte in data:
        for bit in range(7, -1, -1):
            feedback = ((crc >> 31) ^ (byte >> bit)) & 1
            crc = ((crc << 1) & 0xFFFFFFFF) ^ (0x04C11DB7 if feedback else 0)
    return crc


def section(table_id, extension, body, section_number=0, last_section=0):
    """A long-form section (syntax indicator set) with its CRC."""
    length = 5 + len(body) + 4
    head = struct.pack(">BHHBBB", table_id, 0xB000 | length, extension, 0xC1,
                       section_number, last_section)
    whole = head + body
    return whole + struct.pack(">I", crc32_mpeg2(whole))


def ts_packets(pid, payload, counter=0):
    """The payload (a section, after a pointer field) split into 188-byte packets."""
    data = b"\x00" + payload
    packets = []
    first = True
    while data:
        chunk, data = data[:184], data[184:]
        header = struct.pack(">BHB", 0x47, (0x4000 if first else 0) | pid,
                             0x10 | (counter & 0x0F))
        packets.append(header + chunk + b"\xff" * (184 - len(chunk)))
        first = False
        counter += 1
    return b"".join(packets)


def many_programs(programs=8_000, per_section=250):
    sections = (programs + per_section - 1) // per_section
    out = b""
    counter = 0
    for number in range(sections):
        first = number * per_section + 1
        last = min(programs, first + per_section - 1)
        body = b"".join(struct.pack(">HH", p, 0xE000 | (0x20 + p)) for p in range(first, last + 1))
        packets = ts_packets(0, section(0x00, 1, body, number, sections - 1), counter)
        counter += len(packets) // 188
        out += packets
    return out


def h264_streams(programs, streams_per_program, total_bytes=1 << 20):
    """Programs of H.264 streams (stream type 0x1B) whose PES packets, one a transport packet
    and without a length, hold an access unit delimiter and filler, round the streams in turn."""
    pat = section(0x00, 1, b"".join(struct.pack(">HH", p + 1, 0xE000 | (0x100 + p))
                                    for p in range(programs)))
    out = ts_packets(0, pat)
    pids = []
    for program in range(programs):
        first = 0x1000 + program * streams_per_program
        body = struct.pack(">HH", 0xE000 | first, 0xF000)
        for pid in range(first, first + streams_per_program):
            pids.append(pid)
            body += struct.pack(">BHH", 0x1B, 0xE000 | pid, 0xF000)
        out += ts_packets(0x100 + program, section(0x02, program + 1, body))
    pes = b"\x00\x00\x01\xe0\x00\x00\x80\x00\x00\x00\x00\x00\x01\x09\xf0"
    pes += b"\xff" * (184 - len(pes))
    counters = {}
    while len(out) + 188 < total_bytes:
        pid = pids[(len(out) // 188) % len(pids)]
        counter = counters.get(pid, 0)
        counters[pid] = counter + 1
        out += struct.pack(">BHB", 0x47, 0x4000 | pid, 0x10 | (counter & 0x0F)) + pes
    return out


def iso6937_service():
    # One program with an MPEG audio stream, its provider named in ISO 6937 (DVB's default, no
    # charset byte) and its service in ISO 8859-5 (the name starts with the charset byte 0x01).
    pat = section(0x00, 1, struct.pack(">HH", 1, 0xE000 | 0x100))
    pmt = section(0x02, 1, struct.pack(">HH", 0xE000 | 0x101, 0xF000) +
                  struct.pack(">BHH", 0x03, 0xE000 | 0x101, 0xF000))
    provider = b"Caf\xc2e"
    name = b"\x01\xc1\xd2\xd8"
    descriptor = bytes([0x48, 3 + len(provider) + len(name), 0x01, len(provider)]) + provider
    descriptor += bytes([len(name)]) + name
    service = struct.pack(">HBH", 1, 0xFC, 0x8000 | len(descriptor)) + descriptor
    sdt = section(0x42, 1, struct.pack(">HB", 1, 0xFF) + service)
    # An MPEG-1 layer II frame header at 48 kHz, 64 kbit/s, in one PES packet.
    frame = bytes([0xFF, 0xFD, 0x44, 0xC4]) + bytes(188)
    pes = b"\x00\x00\x01\xc0" + struct.pack(">H", 3 + len(frame)) + b"\x80\x00\x00" + frame
    audio = b""
    for n in range(0, len(pes), 184):
        chunk = pes[n:n + 184]
        flags = 0x4000 if n == 0 else 0
        if len(chunk) < 184:  # stuffing in an adaptation field
            stuffing = 184 - len(chunk) - 1
            adaptation = bytes([stuffing]) + (b"\x00" + b"\xff" * (stuffing - 1) if stuffing else b"")
            audio += struct.pack(">BHB", 0x47, flags | 0x101, 0x30 | (n // 184)) + adaptation + chunk
        else:
            audio += struct.pack(">BHB", 0x47, flags | 0x101, 0x10 | (n // 184)) + chunk
    tables = ts_packets(0, pat) + ts_packets(0x100, pmt) + ts_packets(0x11, sdt)
    return (tables + audio) * 8


FILES = {
    "block_duration_max.mkv": lambda: block_duration_max(1),
    "two_block_durations_max.mkv": lambda: block_duration_max(2),
    "late_block_duration_max.mkv": lambda: block_duration_max(1, 0x7FFF_FFFF_FFFF_0000),
    "pcm_float_huge_layout.mkv": pcm_float_huge_layout,
    "mp4v_huge_stsz.mp4": lambda: huge_stsz(b"isom", b"mp4v"),
    "mp4v_three_huge_stsz.mp4": lambda: huge_stsz(b"isom", b"mp4v", 3),
    "png_huge_stsz.mov": lambda: huge_stsz(b"qt  ", b"png "),
    "s263_huge_stsz.3gp": lambda: huge_stsz(b"3gp4", b"s263"),
    "cmov_bomb.mov": cmov_bomb,
    "zlib_block_bomb.mkv": zlib_block_bomb,
    "many_cues.mkv": many_cues,
    "png_eight_tracks.mov": lambda: huge_stsz(b"qt  ", b"png ", 8, 600_000),
    "many_programs.ts": many_programs,
    "h264_streams_one.ts": lambda: h264_streams(1, 1),
    "h264_streams_hundred.ts": lambda: h264_streams(1, 100),
    "h264_streams_many.ts": lambda: h264_streams(10, 180),
    "iso6937_service.ts": iso6937_service,
}


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    for name, make in FILES.items():
        data = make()
        assert len(data) < 1 << 20, f"{name} is {len(data)} bytes"
        with open(os.path.join(argv[1], name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main(sys.argv)
