"""Generates a product payload like the installer's (a Qt screen-mirroring
client: executables and DLLs, plugins, QML, translations, images, media
codecs, text) deterministically from a seed, and packs it with 7zz the way
the installer's archive is packed.

    make_payload.py [--seed N] [--sevenzip 7zz] OUTPUT_DIR

Writes OUTPUT_DIR/tree/ (the files) and OUTPUT_DIR/payload.7z.
"""

import argparse
import os
import random
import shutil
import struct
import subprocess

FIXED_TIME = 1614834367  # 2021-03-04 05:06:07 UTC
KIB = 1 << 10
MIB = 1 << 20

# The installer's archive: BCJ, LZMA2, solid, compressed header.
PACK_SWITCHES = ["-m0=BCJ", "-m1=LZMA2", "-mhc=on", "-ms=on"]


# --- x86-like code -----------------------------------------------------------

REGS = range(8)


def modrm(mod, reg, rm):
    return bytes([(mod << 6) | (reg << 3) | rm])


def instruction(rng):
    """One instruction of the common kinds a compiler emits for 32-bit x86.
    A CALL is returned as None: its target is filled in when placed."""
    kind = rng.random()
    r, s = rng.choice(REGS), rng.choice(REGS)
    disp = rng.choice((4, 8, 8, 12, 16, 20, 24, 0x1C, 0x2C, 0x40)) * rng.choice((1, 1, 1, -1))
    if kind < 0.20:  # mov r32, [ebp+disp8] / mov [ebp+disp8], r32
        return bytes([rng.choice((0x8B, 0x89))]) + modrm(1, r, 5) + struct.pack("<b", disp)
    if kind < 0.30:  # mov r32, [r32+disp8]
        return b"\x8B" + modrm(1, r, s if s != 4 else 6) + struct.pack("<b", disp)
    if kind < 0.40:  # mov/test/cmp/add/xor r32, r32
        return bytes([rng.choice((0x8B, 0x85, 0x3B, 0x03, 0x33, 0x2B))]) + modrm(3, r, s)
    if kind < 0.48:  # push r32 / pop r32
        return bytes([rng.choice((0x50, 0x58)) + r])
    if kind < 0.54:  # push imm8 / push imm32
        if rng.random() < 0.6:
            return b"\x6A" + bytes([rng.choice((0, 1, 2, 4, 8, 0x10, 0x20, 0xFF))])
        return b"\x68" + struct.pack("<I", 0x10000000 + rng.randrange(0, 0x40000, 4))
    if kind < 0.60:  # cmp/add/sub r32, imm8
        return b"\x83" + modrm(3, rng.choice((0, 5, 7)), r) + bytes([rng.choice((0, 1, 4, 8, 0x10, 0xFF))])
    if kind < 0.66:  # jcc rel8 / jmp rel8
        return bytes([rng.choice((0x74, 0x75, 0x7C, 0x7E, 0x72, 0xEB))]) + bytes([rng.randrange(2, 0x60)])
    if kind < 0.70:  # mov r32, imm32 (a global's address)
        return bytes([0xB8 + r]) + struct.pack("<I", 0x10000000 + rng.randrange(0, 0x80000, 4))
    if kind < 0.74:  # mov r32, [abs32]
        return b"\x8B" + modrm(0, r, 5) + struct.pack("<I", 0x10040000 + rng.randrange(0, 0x10000, 4))
    if kind < 0.78:  # lea r32, [ebp+disp8]
        return b"\x8D" + modrm(1, r, 5) + struct.pack("<b", disp)
    if kind < 0.81:  # call [abs32] (an import)
        return b"\xFF\x15" + struct.pack("<I", 0x10050000 + 4 * rng.randrange(0, 300))
    if kind < 0.84:  # jcc rel32
        return b"\x0F" + bytes([rng.choice((0x84, 0x85, 0x8C, 0x8F))]) + struct.pack("<i", rng.randrange(-4000, 4000))
    if kind < 0.87:  # movzx / setcc
        return b"\x0F" + bytes([rng.choice((0xB6, 0xB7, 0x94, 0x95))]) + modrm(3, r, s)
    return None  # call rel32


PROLOGUE = b"\x55\x8B\xEC"  # push ebp; mov ebp, esp
EPILOGUE = b"\x8B\xE5\x5D\xC3"  # mov esp, ebp; pop ebp; ret


def block_pool(rng, count):
    """Basic blocks as (bytes, offsets of CALL rel32 fields): compiler idioms
    that recur within a binary."""
    pool = []
    for _ in range(count):
        code = bytearray()
        calls = []
        for _ in range(rng.randint(3, 14)):
            ins = instruction(rng)
            if ins is None:
                code += b"\xE8"
                calls.append(len(code))
                code += b"\0\0\0\0"
            else:
                code += ins
        pool.append((bytes(code), calls))
    return pool


def x86_code(rng, size, base):
    """About |size| bytes of functions that call each other with CALL rel32,
    the branches the BCJ filter turns into absolute addresses."""
    pool = block_pool(rng, max(200, min(6000, size // 400)))
    weights = [1.0 / (i + 1) ** 0.8 for i in range(len(pool))]
    out = bytearray()
    starts = [0]
    fixups = []
    while len(out) < size:
        out += PROLOGUE
        for block, calls in rng.choices(pool, weights, k=rng.randint(2, 24)):
            at = len(out)
            out += block
            fixups.extend(at + c for c in calls)
        out += EPILOGUE
        out += b"\xCC" * (-len(out) % 16)
        starts.append(len(out))
    hot = starts[: max(1, len(starts) // 8)]
    for at in fixups:
        target = rng.choice(hot) if rng.random() < 0.6 else rng.choice(starts)
        struct.pack_into("<i", out, at, target - (at + 4))
    del out[size:]
    return bytes(out)


def identifiers(rng, count):
    parts = ["Q", "Object", "Widget", "Mirror", "Screen", "Device", "Stream", "Codec", "Frame",
             "Buffer", "Socket", "Event", "Render", "Audio", "Video", "Surface", "Layout", "Item",
             "Model", "View", "Manager", "Handler", "Session", "Connection", "Packet", "Decoder"]
    return ["".join(rng.choices(parts, k=rng.randint(2, 4))) for _ in range(count)]


def read_only_data(rng, size):
    """Strings, mangled names and tables of addresses, as in .rdata."""
    names = identifiers(rng, 400)
    out = bytearray()
    while len(out) < size:
        if rng.random() < 0.5:
            out += ("?" + "@".join(rng.choices(names, k=3)) + "@@QAEXXZ\0").encode()
        else:
            for _ in range(rng.randint(4, 32)):
                out += struct.pack("<I", 0x10001000 + rng.randrange(0, 0x200000, 16))
    return bytes(out[:size])


def pe_image(rng, size):
    """A DLL-like image: a header, code, read-only data and a zero-filled tail."""
    header = b"MZ\x90\0" + b"\0" * 56 + struct.pack("<I", 0x80) + b"\0" * 64 + b"PE\0\0\x4c\x01"
    header += b"\0" * (0x400 - len(header))
    code_size = int(size * 0.72)
    data_size = int(size * 0.22)
    body = header + x86_code(rng, code_size, 0x10001000) + read_only_data(rng, data_size)
    return body + b"\0" * max(0, size - len(body))


# --- resources and text -------------------------------------------------------

def compressed_blob(rng, size, magic):
    """Already compressed data (PNG, JPEG, zip members): nothing left to gain."""
    return (magic + rng.randbytes(size))[:size]


def low_entropy(rng, size):
    """Fonts, sounds, raw bitmaps: bytes from a skewed alphabet."""
    alphabet = bytes(rng.sample(range(256), 24))
    weights = [1.0 / (i + 1) for i in range(len(alphabet))]
    return bytes(rng.choices(alphabet, weights, k=size))


def text(rng, size, words):
    out = []
    length = 0
    while length < size:
        line = " ".join(rng.choices(words, k=rng.randint(3, 14)))
        indent = " " * (4 * rng.randint(0, 4))
        out.append(indent + line + "\n")
        length += len(out[-1])
    return "".join(out).encode()[:size]


# --- the product tree ----------------------------------------------------------

def plan(rng):
    """(relative path, kind, size) of every file."""
    files = []
    root_images = {
        "koviMirovue.exe": 9.5, "Uninstall.exe": 0.6, "updater.exe": 1.2, "crashreport.exe": 0.8,
        "adb.exe": 2.0, "Qt5Core.dll": 6.0, "Qt5Gui.dll": 6.5, "Qt5Widgets.dll": 5.5,
        "Qt5Network.dll": 1.3, "Qt5Multimedia.dll": 0.8, "Qt5Qml.dll": 3.5, "Qt5Quick.dll": 3.8,
        "Qt5Svg.dll": 0.3, "Qt5Xml.dll": 0.2, "Qt5WebSockets.dll": 0.15, "avcodec-58.dll": 17.0,
        "avformat-58.dll": 2.5, "avutil-56.dll": 0.8, "swscale-5.dll": 0.6, "swresample-3.dll": 0.3,
        "libcrypto-1_1.dll": 2.5, "libssl-1_1.dll": 0.6, "d3dcompiler_47.dll": 4.2,
        "libEGL.dll": 0.05, "libGLESv2.dll": 3.3, "opengl32sw.dll": 19.0, "msvcp140.dll": 0.6,
        "vcruntime140.dll": 0.1, "concrt140.dll": 0.3, "SDL2.dll": 1.5, "AdbWinApi.dll": 0.1,
        "AdbWinUsbApi.dll": 0.06, "libusb-1.0.dll": 0.2, "mirrorcore.dll": 4.0, "airplay.dll": 2.2,
        "dlna.dll": 1.1, "x264.dll": 3.0,
    }
    for name, mib in root_images.items():
        files.append((name, "pe", int(mib * MIB)))
    files.append(("scrcpy-server", "blob", 40 * KIB))
    plugins = {"platforms": 3, "imageformats": 9, "audio": 2, "mediaservice": 4, "bearer": 2,
               "styles": 1, "iconengines": 1, "sqldrivers": 2, "platforminputcontexts": 1}
    for folder, count in plugins.items():
        for i in range(count):
            files.append((f"plugins/{folder}/q{folder[:4]}{i}.dll", "pe", rng.randint(30, 900) * KIB))
    languages = ["zh_CN", "zh_TW", "en", "ja", "ko", "de", "fr", "es", "ru", "pt", "it", "vi", "th"]
    for lang in languages:
        for module in ("qt", "qtbase", "qtmultimedia", "kovi"):
            files.append((f"translations/{module}_{lang}.qm", "text", rng.randint(20, 220) * KIB))
    qml_modules = ["QtQuick", "QtQuick/Controls", "QtQuick/Controls/Styles", "QtQuick/Layouts",
                   "QtQuick/Dialogs", "QtQuick/Window", "QtGraphicalEffects", "QtMultimedia",
                   "Kovi/Pages", "Kovi/Widgets", "Kovi/Dialogs", "Kovi/Mirror"]
    for module in qml_modules:
        for i in range(27):
            files.append((f"qml/{module}/Item{i:02d}.qml", "text", rng.randint(1, 24) * KIB))
        files.append((f"qml/{module}/qmldir", "text", 300))
        files.append((f"qml/{module}/plugin.dll", "pe", rng.randint(60, 700) * KIB))
    skins = ["default", "dark", "light", "blue"]
    for skin in skins:
        for i in range(28):
            files.append((f"resources/skins/{skin}/img_{i:02d}.png", "blob", rng.randint(2, 160) * KIB))
        files.append((f"resources/skins/{skin}/skin.xml", "text", rng.randint(8, 40) * KIB))
    for i in range(14):
        files.append((f"resources/sounds/tone{i:02d}.wav", "raw", rng.randint(60, 420) * KIB))
    for name in ("NotoSansSC-Regular.ttf", "NotoSansSC-Bold.ttf", "iconfont.ttf"):
        files.append((f"resources/fonts/{name}", "raw", rng.randint(300, 2400) * KIB))
    for i in range(22):
        files.append((f"resources/guide/step{i:02d}.jpg", "blob", rng.randint(80, 600) * KIB))
    for i in range(6):
        files.append((f"resources/video/intro{i}.mp4", "blob", rng.randint(2000, 3800) * KIB))
    for name in ("LICENSE.txt", "ThirdPartyNotices.txt", "readme.txt", "changelog.txt"):
        files.append((f"docs/{name}", "text", rng.randint(20, 400) * KIB))
    for name in ("config.ini", "devices.json", "codecs.xml", "qt.conf"):
        files.append((name, "text", rng.randint(1, 30) * KIB))
    for i in range(30):
        files.append((f"drivers/usb/oem{i:02d}.inf", "text", rng.randint(4, 40) * KIB))
        files.append((f"drivers/usb/oem{i:02d}.cat", "blob", rng.randint(8, 20) * KIB))
    return files


def contents(rng, kind, size, words):
    if kind == "pe":
        return pe_image(rng, size)
    if kind == "blob":
        return compressed_blob(rng, size, b"\x89PNG\r\n\x1a\n")
    if kind == "raw":
        return low_entropy(rng, size)
    return text(rng, size, words)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def make_tree(root, seed):
    rng = random.Random(seed)
    shutil.rmtree(root, ignore_errors=True)
    words = [rng.randbytes(rng.randint(1, 6)).hex() for _ in range(3000)]
    words += identifiers(rng, 1000) + ["{", "}", "property", "import", "id:", "width:", "anchors"]
    for path, kind, size in plan(rng):
        write(os.path.join(root, path), contents(rng, kind, size, words))
    for folder, dirs, names in os.walk(root, topdown=False):
        for name in names + dirs:
            os.utime(os.path.join(folder, name), (FIXED_TIME, FIXED_TIME))


def pack(sevenzip, archive, root, switches):
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run([sevenzip, "a", "-bso0", "-bsp0", archive, *switches, "--", *sorted(os.listdir(root))],
                   cwd=root, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, default=730)
    parser.add_argument("--sevenzip", default="7zz")
    parser.add_argument("--threads", default="8",
                        help="7zz -mmt: LZMA2 splits its stream into blocks when above 1")
    args = parser.parse_args()
    output = os.path.abspath(args.output)
    tree = os.path.join(output, "tree")
    make_tree(tree, args.seed)
    pack(args.sevenzip, os.path.join(output, "payload.7z"), tree,
         PACK_SWITCHES + [f"-mmt={args.threads}"])


if __name__ == "__main__":
    main()
