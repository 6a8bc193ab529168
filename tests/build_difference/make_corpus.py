#!/usr/bin/env python3
"""Writes the build-difference corpus into a folder: a small file of every muxer that Debian's
ffmpeg can write here, with a few of the codecs that each takes, and files of the other writers
that Debian ships (sox, sndfile-convert, lame, twolame, flac, oggenc, opusenc, speexenc,
wavpack, mpcenc, toast), plus a Shorten file, which no Debian program writes, built byte by
byte, and AMR, which no encoder here makes, from the AMR-NB frames of the fixtures' writer.
Every input is tiny: 0.2 s of 32x24 pictures or of a tone.

  make_corpus.py OUT_DIR

Left out: the muxers that write to devices or the network, that write many files or a
manifest (dash, hls, segment, image2 sequences, tee), that print checksums, and those whose
codec no encoder here makes (argo_cvg, avs2, avs3, bit, cavsvideo, ilbc, oma, vc1,
vc1test) or that take only a subtitle codec that none makes (microdvd, lrc, scc, sup). A writer
that fails stops the script, so that the corpus is what the table says.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

SECONDS = "0.2"
TONE = f"sine=frequency=440:sample_rate=8000:duration={SECONDS}"
TONE_44K = f"sine=frequency=440:sample_rate=44100:duration={SECONDS}"
TONE_48K = f"sine=frequency=440:sample_rate=48000:duration={SECONDS}"
SUBTITLES = "1\n00:00:00,000 --> 00:00:00,200\nhello\n"
# No encoder here makes AMR: the fixtures' writer builds AMR-NB frames, which ffmpeg copies.
FIXTURE_WRITER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                              "avformat", "write_fixtures.py")
AMR = ["-i", "{amr}", "-c:a", "copy"]


def picture_source(size="32x24", rate=10):
    """lavfi's test pictures: 32x24 at 10 a second unless a codec needs other ones."""
    return ["-f", "lavfi", "-i", f"testsrc=size={size}:rate={rate}:duration={SECONDS}"]


def tone_source(spec=TONE):
    """lavfi's sine tone: mono 8 kHz unless a codec needs another rate."""
    return ["-f", "lavfi", "-i", spec]


# (file name, muxer, input and codec options). Audio is mono 8 kHz unless a codec needs more;
# video is 32x24 at 10 pictures a second unless a codec needs another size.
V = picture_source
A = tone_source
STEREO = ["-ac", "2"]
EXPERIMENTAL = ["-strict", "-2"]
FFMPEG_CASES = [
    ("3g2_h263_aac.3g2", "3g2", V("176x144") + A() + ["-c:v", "h263", "-c:a", "aac"]),
    ("3g2_mpeg4_aac.3g2", "3g2", V() + A() + ["-c:v", "mpeg4", "-c:a", "aac"]),
    ("3gp_h263_aac.3gp", "3gp", V("176x144") + A() + ["-c:v", "h263", "-c:a", "aac"]),
    ("3gp_h264_aac.3gp", "3gp", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("3gp_amr.3gp", "3gp", AMR),
    ("a64_multi.a64", "a64", V("320x200") + ["-c:v", "a64multi"]),
    ("amr_nb.amr", "amr", AMR),
    ("ac3_stereo.ac3", "ac3", A(TONE_48K) + STEREO + ["-c:a", "ac3"]),
    ("ac3_mono.ac3", "ac3", A(TONE_48K) + ["-c:a", "ac3"]),
    ("adts_aac.aac", "adts", A() + ["-c:a", "aac"]),
    ("adx_adpcm.adx", "adx", A() + ["-c:a", "adpcm_adx"]),
    ("aiff_s16be.aiff", "aiff", A() + ["-c:a", "pcm_s16be"]),
    ("aiff_alaw.aifc", "aiff", A() + ["-c:a", "pcm_alaw"]),
    ("aiff_ima_qt.aifc", "aiff", A() + ["-c:a", "adpcm_ima_qt"]),
    ("alaw_raw.al", "alaw", A() + ["-c:a", "pcm_alaw"]),
    ("alp_ima.tun", "alp", A("sine=sample_rate=22050:duration=0.2") +
     ["-c:a", "adpcm_ima_alp"]),
    ("amv_amv.amv", "amv", V("32x32", 25) + A("sine=sample_rate=22050:duration=0.2") +
     ["-c:v", "amv", "-c:a", "adpcm_ima_amv", "-block_size", "882", "-pix_fmt", "yuvj420p"]),
    ("apm_ima.apm", "apm", A() + ["-c:a", "adpcm_ima_apm"]),
    ("apng_apng.apng", "apng", V() + ["-c:v", "apng"]),
    ("aptx_stereo.aptx", "aptx", A(TONE_48K) + STEREO + ["-c:a", "aptx"]),
    ("aptx_hd_stereo.aptxhd", "aptx_hd", A(TONE_48K) + STEREO + ["-c:a", "aptx_hd"]),
    ("argo_asf_adpcm.asf", "argo_asf", A("sine=sample_rate=22050:duration=0.2") +
     ["-c:a", "adpcm_argo"]),
    ("asf_wmv2_wmav2.wmv", "asf", V() + A() + ["-c:v", "wmv2", "-c:a", "wmav2"]),
    ("asf_msmpeg4_mp3.asf", "asf", V() + A() + ["-c:v", "msmpeg4", "-c:a", "libmp3lame"]),
    ("asf_msmpeg4v2_pcm.asf", "asf", V() + A() + ["-c:v", "msmpeg4v2", "-c:a", "pcm_s16le"]),
    ("asf_stream_wmv1_wmav1.asf", "asf_stream", V() + A() + ["-c:v", "wmv1", "-c:a", "wmav1"]),
    ("ast_s16be.ast", "ast", A() + ["-c:a", "pcm_s16be_planar"]),
    ("au_s16be.au", "au", A() + ["-c:a", "pcm_s16be"]),
    ("au_mulaw.au", "au", A() + ["-c:a", "pcm_mulaw"]),
    ("au_g722.au", "au", A("sine=sample_rate=16000:duration=0.2") + ["-c:a", "g722"]),
    ("avi_mjpeg_pcm.avi", "avi", V() + A() + ["-c:v", "mjpeg", "-c:a", "pcm_s16le"]),
    ("avi_mpeg4_mp3.avi", "avi", V() + A() + ["-c:v", "mpeg4", "-c:a", "libmp3lame"]),
    ("avi_h264_ac3.avi", "avi", V() + A(TONE_48K) + ["-c:v", "libx264", "-c:a", "ac3"]),
    ("avif_av1.avif", "avif", V() + ["-c:v", "libaom-av1", "-cpu-used", "8", "-frames:v", "1"]),
    ("avm2_flv_mp3.swf", "avm2", V() + A(TONE_44K) + ["-c:v", "flv", "-c:a", "libmp3lame"]),
    ("caf_s16le.caf", "caf", A() + ["-c:a", "pcm_s16le"]),
    ("caf_alac.caf", "caf", A() + ["-c:a", "alac"]),
    ("caf_opus.caf", "caf", A(TONE_48K) + ["-c:a", "libopus"]),
    ("codec2_3200.c2", "codec2", A() + ["-c:a", "libcodec2"]),
    ("codec2raw_3200.raw", "codec2raw", A() + ["-c:a", "libcodec2"]),
    ("daud_s24.302", "daud", A("sine=sample_rate=96000:duration=0.2") +
     ["-ac", "6", "-c:a", "pcm_s24daud"]),
    ("dfpwm_raw.dfpwm", "dfpwm", A() + ["-c:a", "dfpwm"]),
    ("dirac_vc2.drc", "dirac", V() + ["-c:v", "vc2"]),
    ("dnxhd_dnxhr.dnxhd", "dnxhd", V("256x128") + ["-c:v", "dnxhd", "-profile:v", "dnxhr_lb",
                                                   "-pix_fmt", "yuv422p"]),
    ("dts_dca.dts", "dts", A(TONE_48K) + STEREO + ["-c:a", "dca"] + EXPERIMENTAL),
    ("dv_dvvideo_pcm.dv", "dv", V("720x480", 30000 / 1001) + A(TONE_48K) + STEREO +
     ["-c:v", "dvvideo", "-pix_fmt", "yuv411p", "-c:a", "pcm_s16le", "-t", "0.034"]),
    ("dv_pal.dv", "dv", V("720x576", 25) + A(TONE_48K) + STEREO +
     ["-c:v", "dvvideo", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", "-t", "0.04"]),
    ("dvd_mpeg2_ac3.vob", "dvd", V() + A(TONE_48K) + ["-c:v", "mpeg2video", "-c:a", "ac3"]),
    ("eac3_stereo.eac3", "eac3", A(TONE_48K) + STEREO + ["-c:a", "eac3"]),
    ("f4v_h264_aac.f4v", "f4v", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("ffmetadata_tone.txt", "ffmetadata", A()),
    ("film_cpk_cinepak.cpk", "film_cpk", V() + A() + ["-c:v", "cinepak", "-c:a", "pcm_s8_planar"]),
    ("filmstrip_rgba.flm", "filmstrip", V() + ["-c:v", "rawvideo", "-pix_fmt", "rgba"]),
    ("fits_image.fits", "fits", V() + ["-frames:v", "1"]),
    ("flac_tone.flac", "flac", A() + ["-c:a", "flac"]),
    ("flv_flv_mp3.flv", "flv", V() + A(TONE_44K) + ["-c:v", "flv", "-c:a", "libmp3lame"]),
    ("flv_h264_aac.flv", "flv", V() + A(TONE_44K) + ["-c:v", "libx264", "-c:a", "aac"]),
    ("flv_flashsv_adpcm.flv", "flv", V() + A(TONE_44K) + ["-c:v", "flashsv", "-c:a",
                                                          "adpcm_swf"]),
    ("flv_pcm.flv", "flv", A(TONE_44K) + ["-c:a", "pcm_s16le"]),
    ("flv_nellymoser.flv", "flv", A() + ["-c:a", "nellymoser"]),
    ("flv_speex.flv", "flv", A("sine=sample_rate=16000:duration=0.2") + ["-c:a", "libspeex"]),
    ("g722_raw.g722", "g722", A("sine=sample_rate=16000:duration=0.2") + ["-c:a", "g722"]),
    ("g723_1_raw.tco", "g723_1", A() + ["-c:a", "g723_1", "-b:a", "6300"]),
    ("g726_raw.g726", "g726", A() + ["-c:a", "g726"]),
    ("g726le_raw.g726", "g726le", A() + ["-c:a", "g726le"]),
    ("gif_gif.gif", "gif", V() + ["-c:v", "gif"]),
    ("gsm_raw.gsm", "gsm", A() + ["-c:a", "libgsm"]),
    ("gxf_mpeg2_pcm.gxf", "gxf", V("720x576", 25) + A(TONE_48K) +
     ["-c:v", "mpeg2video", "-c:a", "pcm_s16le", "-frames:v", "2"]),
    ("h261_qcif.h261", "h261", V("176x144") + ["-c:v", "h261"]),
    ("h263_sqcif.h263", "h263", V("128x96") + ["-c:v", "h263"]),
    ("h264_x264.h264", "h264", V() + ["-c:v", "libx264"]),
    ("hevc_x265.hevc", "hevc", V() + ["-c:v", "libx265", "-x265-params", "log-level=none"]),
    ("ico_png.ico", "ico", V() + ["-c:v", "png", "-pix_fmt", "rgba", "-frames:v", "1"]),
    ("image2_png.png", "image2", V() + ["-c:v", "png", "-frames:v", "1", "-update", "1"]),
    ("image2_jpeg.jpg", "image2", V() + ["-c:v", "mjpeg", "-frames:v", "1", "-update", "1"]),
    ("image2pipe_bmp.bmp", "image2pipe", V() + ["-c:v", "bmp", "-frames:v", "1"]),
    ("image2pipe_tiff.tiff", "image2pipe", V() + ["-c:v", "tiff", "-frames:v", "1"]),
    ("ipod_aac.m4a", "ipod", A() + ["-c:a", "aac"]),
    ("ircam_s16le.sf", "ircam", A() + ["-c:a", "pcm_s16le"]),
    ("ismv_h264_aac.ismv", "ismv", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("ivf_vp8.ivf", "ivf", V() + ["-c:v", "libvpx"]),
    ("ivf_vp9.ivf", "ivf", V() + ["-c:v", "libvpx-vp9"]),
    ("ivf_av1.ivf", "ivf", V() + ["-c:v", "libaom-av1", "-cpu-used", "8"]),
    ("kvag_ima.vag", "kvag", A() + ["-c:a", "adpcm_ima_ssi"]),
    ("latm_aac.latm", "latm", A() + ["-c:a", "aac"]),
    ("m4v_mpeg4.m4v", "m4v", V() + ["-c:v", "mpeg4"]),
    ("matroska_h264_aac.mkv", "matroska", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("matroska_mpeg4_mp3.mkv", "matroska", V() + A() + ["-c:v", "mpeg4", "-c:a",
                                                        "libmp3lame"]),
    ("matroska_ffv1_flac.mkv", "matroska", V() + A() + ["-c:v", "ffv1", "-c:a", "flac"]),
    ("matroska_theora_vorbis.mkv", "matroska", V() + A() + ["-c:v", "libtheora", "-c:a",
                                                            "libvorbis"]),
    ("mjpeg_raw.mjpeg", "mjpeg", V() + ["-c:v", "mjpeg"]),
    ("mkvtimestamp_v2.txt", "mkvtimestamp_v2", V()),
    ("mlp_stereo.mlp", "mlp", A(TONE_48K) + STEREO + ["-c:a", "mlp"] + EXPERIMENTAL),
    ("mmf_yamaha.mmf", "mmf", A() + ["-c:a", "adpcm_yamaha"]),
    ("mov_h264_aac.mov", "mov", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("mov_qtrle_pcm.mov", "mov", V() + A() + ["-c:v", "qtrle", "-c:a", "pcm_s16be"]),
    ("mov_prores_alac.mov", "mov", V() + A() + ["-c:v", "prores", "-c:a", "alac"]),
    ("mp2_tone.mp2", "mp2", A(TONE_48K) + ["-c:a", "mp2"]),
    ("mp3_tone.mp3", "mp3", A(TONE_44K) + ["-c:a", "libmp3lame"]),
    ("mp4_h264_aac.mp4", "mp4", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("mp4_hevc_ac3.mp4", "mp4", V() + A(TONE_48K) + ["-c:v", "libx265", "-x265-params",
                                                     "log-level=none", "-c:a", "ac3"]),
    ("mp4_mp3.mp4", "mp4", A(TONE_44K) + ["-c:a", "libmp3lame"]),
    ("mp4_mpeg4_mp3.mp4", "mp4", V() + A(TONE_44K) + ["-c:v", "mpeg4", "-c:a", "libmp3lame"]),
    ("mp4_av1_opus.mp4", "mp4", V() + A(TONE_48K) + ["-c:v", "libaom-av1", "-cpu-used", "8",
                                                     "-c:a", "libopus"]),
    ("mpeg_mpeg1_mp2.mpg", "mpeg", V(rate=25) + A(TONE_44K) + ["-c:v", "mpeg1video", "-c:a",
                                                               "mp2"]),
    ("mpeg_mpeg2_ac3.mpg", "mpeg", V() + A(TONE_48K) + ["-c:v", "mpeg2video", "-c:a", "ac3"]),
    ("mpeg1video_es.m1v", "mpeg1video", V(rate=25) + ["-c:v", "mpeg1video"]),
    ("mpeg2video_es.m2v", "mpeg2video", V() + ["-c:v", "mpeg2video"]),
    ("mpegts_mpeg2_mp2.ts", "mpegts", V(rate=25) + A(TONE_48K) + ["-c:v", "mpeg2video", "-c:a",
                                                           "mp2"]),
    ("mpegts_h264_aac.ts", "mpegts", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("mpegts_hevc_ac3.ts", "mpegts", V() + A(TONE_48K) + STEREO +
     ["-c:v", "libx265", "-x265-params", "log-level=none", "-c:a", "ac3"]),
    ("mpegts_h264_ac3.m2ts", "mpegts", V() + A(TONE_48K) + STEREO +
     ["-c:v", "libx264", "-c:a", "ac3", "-mpegts_m2ts_mode", "1"]),
    ("mpegts_mp3.ts", "mpegts", A(TONE_44K) + ["-c:a", "libmp3lame"]),
    ("mpegts_eac3.ts", "mpegts", A(TONE_48K) + STEREO + ["-c:a", "eac3"]),
    ("mpegts_aac_latm.ts", "mpegts", A() + ["-c:a", "aac", "-mpegts_flags", "latm"]),
    ("mpegts_h264_mp2.m2ts", "mpegts", V() + A(TONE_48K) +
     ["-c:v", "libx264", "-c:a", "mp2", "-mpegts_m2ts_mode", "1"]),
    ("mpegts_s302m.ts", "mpegts", A(TONE_48K) + STEREO + ["-c:a", "s302m"] + EXPERIMENTAL),
    ("mpjpeg_mjpeg.mjpg", "mpjpeg", V() + ["-c:v", "mjpeg"]),
    ("mulaw_raw.ul", "mulaw", A() + ["-c:a", "pcm_mulaw"]),
    ("mxf_mpeg2_pcm.mxf", "mxf", V("720x576", 25) + A(TONE_48K) +
     ["-c:v", "mpeg2video", "-c:a", "pcm_s16le", "-frames:v", "2"]),
    ("mxf_d10_imx.mxf", "mxf_d10", V("720x608", 25) + A(TONE_48K) +
     ["-c:v", "mpeg2video", "-pix_fmt", "yuv422p", "-g", "1", "-flags", "+ildct+low_delay",
      "-dc", "10", "-intra_vlc", "1", "-qscale:v", "1",
      "-ps", "1", "-qmin", "1", "-rc_max_vbv_use", "1", "-rc_min_vbv_use", "1",
      "-b:v", "30M", "-minrate", "30M", "-maxrate", "30M", "-bufsize", "1200000",
      "-rc_init_occupancy", "1200000", "-c:a", "pcm_s16le", "-frames:v", "2"]),
    ("mxf_opatom_dnxhd.mxf", "mxf_opatom", V("256x128", 25) +
     ["-c:v", "dnxhd", "-profile:v", "dnxhr_lb", "-pix_fmt", "yuv422p", "-frames:v", "2"]),
    ("nut_ffv1_flac.nut", "nut", V() + A() + ["-c:v", "ffv1", "-c:a", "flac"]),
    ("nut_mpeg4_vorbis.nut", "nut", V() + A() + ["-c:v", "mpeg4", "-c:a", "libvorbis"]),
    ("obu_av1.obu", "obu", V() + ["-c:v", "libaom-av1", "-cpu-used", "8"]),
    ("oga_flac.oga", "oga", A() + ["-c:a", "flac"]),
    ("ogg_vorbis.ogg", "ogg", A() + ["-c:a", "libvorbis"]),
    ("ogg_speex.ogg", "ogg", A() + ["-c:a", "libspeex"]),
    ("ogv_theora_vorbis.ogv", "ogv", V() + A() + ["-c:v", "libtheora", "-c:a", "libvorbis"]),
    ("opus_opus.opus", "opus", A(TONE_48K) + ["-c:a", "libopus"]),
    ("psp_h264_aac.mp4", "psp", V() + A() + ["-c:v", "libx264", "-c:a", "aac"]),
    ("rawvideo_yuv.yuv", "rawvideo", V()),
    ("rm_rv10_real144.rm", "rm", V("32x32") + A() + ["-c:v", "rv10", "-c:a", "real_144"]),
    ("rm_rv20_ac3.rm", "rm", V("32x32") + A(TONE_48K) + ["-c:v", "rv20", "-c:a", "ac3"]),
    ("roq_roq.roq", "roq", V("32x32", 30) + A("sine=sample_rate=22050:duration=0.2") +
     ["-c:v", "roqvideo", "-c:a", "roq_dpcm"]),
    ("rso_u8.rso", "rso", A() + ["-c:a", "pcm_u8"]),
    ("sbc_stereo.sbc", "sbc", A(TONE_48K) + STEREO + ["-c:a", "sbc"]),
    ("smjpeg_mjpeg_pcm.mjpg", "smjpeg", V() + A() + ["-c:v", "mjpeg", "-c:a", "pcm_s16le"]),
    ("sox_s32.sox", "sox", A() + ["-c:a", "pcm_s32le"]),
    ("spdif_ac3.spdif", "spdif", A(TONE_48K) + STEREO + ["-c:a", "ac3"]),
    ("spx_speex.spx", "spx", A() + ["-c:a", "libspeex"]),
    ("svcd_mpeg2_mp2.mpg", "svcd", V("480x576", 25) + A(TONE_44K) + STEREO +
     ["-c:v", "mpeg2video", "-c:a", "mp2"]),
    ("swf_flv_mp3.swf", "swf", V() + A(TONE_44K) + ["-c:v", "flv", "-c:a", "libmp3lame"]),
    ("swf_mjpeg.swf", "swf", V() + ["-c:v", "mjpeg"]),
    ("truehd_stereo.thd", "truehd", A(TONE_48K) + STEREO + ["-c:a", "truehd"] + EXPERIMENTAL),
    ("tta_tone.tta", "tta", A() + ["-c:a", "tta"]),
    ("vcd_mpeg1_mp2.mpg", "vcd", V("352x288", 25) + A(TONE_44K) + STEREO +
     ["-c:v", "mpeg1video", "-c:a", "mp2"]),
    ("vidc_raw.vidc", "vidc", A() + ["-c:a", "pcm_vidc"]),
    ("vob_mpeg2_lpcm.vob", "vob", V() + A(TONE_48K) + STEREO + ["-c:v", "mpeg2video", "-c:a",
                                                                 "pcm_dvd"]),
    ("mpeg_mpeg1_mp3.mpg", "mpeg", V(rate=25) + A(TONE_44K) + ["-c:v", "mpeg1video", "-c:a",
                                                               "libmp3lame"]),
    ("vob_mpeg2_ac3.vob", "vob", V() + A(TONE_48K) + ["-c:v", "mpeg2video", "-c:a", "ac3"]),
    ("voc_u8.voc", "voc", A() + ["-c:a", "pcm_u8"]),
    ("voc_s16le.voc", "voc", A() + ["-c:a", "pcm_s16le"]),
    ("voc_alaw.voc", "voc", A() + ["-c:a", "pcm_alaw"]),
    ("w64_s16le.w64", "w64", A() + ["-c:a", "pcm_s16le"]),
    ("wav_s16le.wav", "wav", A() + ["-c:a", "pcm_s16le"]),
    ("wav_adpcm_ms.wav", "wav", A() + ["-c:a", "adpcm_ms"]),
    ("wav_mp3.wav", "wav", A(TONE_44K) + ["-c:a", "libmp3lame"]),
    ("webm_vp8_vorbis.webm", "webm", V() + A() + ["-c:v", "libvpx", "-c:a", "libvorbis"]),
    ("webm_vp9_opus.webm", "webm", V() + A(TONE_48K) + ["-c:v", "libvpx-vp9", "-c:a",
                                                        "libopus"]),
    ("webp_webp.webp", "webp", V() + ["-c:v", "libwebp", "-frames:v", "1"]),
    ("wsaud_ima.aud", "wsaud", A("sine=sample_rate=22050:duration=0.2") +
     ["-c:a", "adpcm_ima_ws"]),
    ("wtv_mpeg2_mp2.wtv", "wtv", V() + A(TONE_48K) + ["-c:v", "mpeg2video", "-c:a", "mp2"]),
    ("wv_wavpack.wv", "wv", A() + ["-c:a", "wavpack"]),
    ("yuv4mpegpipe_yuv.y4m", "yuv4mpegpipe", V() + ["-pix_fmt", "yuv420p"]),
]
# The raw PCM muxers, one file each.
FFMPEG_CASES += [(f"pcm_{name}.raw", name, A() + ["-c:a", f"pcm_{name}"])
                 for name in ("f32be", "f32le", "f64be", "f64le", "s16be", "s16le", "s24be",
                              "s24le", "s32be", "s32le", "s8", "u16be", "u16le", "u24be",
                              "u24le", "u32be", "u32le", "u8")]
# The text subtitle muxers, from a one-line SubRip file.
FFMPEG_CASES += [(f"subtitles_{name}.{extension}", name, ["-i", "{subtitles}"] + codec)
                 for name, extension, codec in (("ass", "ass", []),
                                                ("jacosub", "jss", ["-c:s", "text"]),
                                                ("srt", "srt", []), ("webvtt", "vtt", []),
                                                ("ttml", "ttml", []))]

# (file name, command) of the other writers, which read the tone as WAV ({tone} at 8 kHz,
# {tone44k} at 44.1 kHz) and write {out}, or to standard output.
SOX_TYPES = ("8svx", "aiff", "au", "avr", "cdr", "cvsd", "hcom", "maud", "prc", "sf", "smp",
             "sndr", "sph", "txw", "voc", "vox", "wve")
SNDFILE_TYPES = ("avr", "caf", "htk", "ircam", "mat4", "mat5", "mpc2k", "nist", "paf", "pvf",
                 "rf64", "sd2", "sds", "svx", "voc", "w64", "xi")
OTHER_CASES = [(f"sox_{kind}.{kind}", ["sox", "{tone}", "{out}"]) for kind in SOX_TYPES]
OTHER_CASES += [(f"sndfile_{kind}.{kind}", ["sndfile-convert", "{tone}", "{out}"])
                for kind in SNDFILE_TYPES]
OTHER_CASES += [
    ("sndfile_alaw.wve", ["sndfile-convert", "-alaw", "{tone}", "{out}"]),
    ("sox_voc_ima.voc", ["sox", "{tone}", "-e", "ima-adpcm", "{out}"]),
    ("sox_voc_stereo.voc", ["sox", "{tone}", "-c", "2", "{out}"]),
    ("lame_cbr.mp3", ["lame", "--quiet", "-b", "32", "{tone44k}", "{out}"]),
    ("lame_vbr.mp3", ["lame", "--quiet", "-V", "5", "{tone44k}", "{out}"]),
    ("twolame_tone.mp2", ["twolame", "--quiet", "{tone44k}", "{out}"]),
    ("flac_tone.flac", ["flac", "--silent", "-f", "-o", "{out}", "{tone}"]),
    ("oggenc_tone.ogg", ["oggenc", "--quiet", "-o", "{out}", "{tone}"]),
    ("opusenc_tone.opus", ["opusenc", "--quiet", "{tone}", "{out}"]),
    ("speexenc_tone.spx", ["speexenc", "{tone}", "{out}"]),
    ("wavpack_tone.wv", ["wavpack", "-q", "-y", "{tone}", "-o", "{out}"]),
    ("mpcenc_tone.mpc", ["mpcenc", "--silent", "{tone44k}", "{out}"]),
    ("toast_tone.gsm", ["toast", "-c", "-l", "{tone}"]),  # 16-bit samples, to standard output
]


class BitWriter:
    """Bits, most significant first, with Shorten's Rice codes."""

    def __init__(self):
        self.bits = []

    def unsigned(self, value, width):
        self.bits += [(value >> shift) & 1 for shift in range(width - 1, -1, -1)]

    def rice(self, value, k):
        """The quotient in unary (zeros ended by a one), then the k low bits."""
        self.bits += [0] * (value >> k) + [1]
        self.unsigned(value & ((1 << k) - 1), k)

    def shorten_uint(self, value):
        """A header number of Shorten 1 and later: its Rice parameter, then the number."""
        k = max(value.bit_length(), 1)
        self.rice(k, 2)
        self.rice(value, k)

    def bytes(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, padded[i:i + 8])), 2)
                     for i in range(0, len(padded), 8))


def shorten_file(channels=2, rate=8000, frames=1600, block=160):
    """Shorten 2 of 16-bit little-endian silence: the header, the WAV header as a verbatim
    block, then a zero block per channel for each block of frames, and the end."""
    data_size = frames * channels * 2
    wave = (b"RIFF" + (36 + data_size).to_bytes(4, "little") + b"WAVEfmt " +
            (16).to_bytes(4, "little") + (1).to_bytes(2, "little") +
            channels.to_bytes(2, "little") + rate.to_bytes(4, "little") +
            (rate * channels * 2).to_bytes(4, "little") + (channels * 2).to_bytes(2, "little") +
            (16).to_bytes(2, "little") + b"data" + data_size.to_bytes(4, "little"))
    bits = BitWriter()
    for value in (5, channels, block, 0, 0, 0):  # s16 LE, channels, block, no LPC, mean, skip
        bits.shorten_uint(value)
    bits.rice(9, 2)  # verbatim
    bits.rice(len(wave), 5)
    for byte in wave:
        bits.rice(byte, 8)
    for _ in range(frames // block * channels):
        bits.rice(8, 2)  # a block of zeros
    bits.rice(4, 2)  # the end
    return b"ajkg" + bytes([2]) + bits.bytes()


def run(command, name, output=subprocess.PIPE):
    try:
        result = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=output,
                                stderr=subprocess.PIPE)
    except FileNotFoundError:
        raise RuntimeError(f"{name}: {command[0]} is not installed (scripts/setup.sh installs "
                           f"the corpus's writers)") from None
    if result.returncode != 0:
        raise RuntimeError(f"{name}: {' '.join(command)} failed with status "
                           f"{result.returncode}:\n{result.stderr.decode(errors='replace')}")


def ffmpeg_case(out, sources, name, muxer, options):
    options = [option.format(**sources) for option in options]
    run(["ffmpeg", "-nostdin", "-v", "error", "-y"] + options +
        ["-f", muxer, os.path.join(out, name)], name)


def other_case(out, sources, name, command):
    """Runs the writer; one whose command names no {out} writes to standard output."""
    target = os.path.join(out, name)
    arguments = [part.format(out=target, **sources) for part in command]
    if "{out}" in command:
        run(arguments, name)
    else:
        with open(target, "wb") as output:
            run(arguments, name, output)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py OUT_DIR")
    out = sys.argv[1]
    shutil.rmtree(out, ignore_errors=True)
    sources_dir = os.path.join(out, "sources")
    os.makedirs(sources_dir)
    sources = {"tone": os.path.join(sources_dir, "tone.wav"),
               "tone44k": os.path.join(sources_dir, "tone44k.wav"),
               "subtitles": os.path.join(sources_dir, "subtitles.srt"),
               "amr": os.path.join(sources_dir, "tone.amr")}
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", TONE, sources["tone"]],
        "tone.wav")
    run(["ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", TONE_44K,
         sources["tone44k"]], "tone44k.wav")
    with open(sources["subtitles"], "w") as subtitles:
        subtitles.write(SUBTITLES)
    run([sys.executable, FIXTURE_WRITER, "amr", sources["amr"]], "tone.amr")
    with open(os.path.join(out, "shorten_stereo.shn"), "wb") as shorten:
        shorten.write(shorten_file())
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        jobs = [pool.submit(ffmpeg_case, out, sources, *case) for case in FFMPEG_CASES]
        jobs += [pool.submit(other_case, out, sources, *case) for case in OTHER_CASES]
        failures = [str(job.exception()) for job in jobs if job.exception()]
    failures += [f"{name}: the writer left it empty" for name, *_ in FFMPEG_CASES + OTHER_CASES
                 if os.path.exists(os.path.join(out, name))
                 and os.path.getsize(os.path.join(out, name)) == 0]
    shutil.rmtree(sources_dir)
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
