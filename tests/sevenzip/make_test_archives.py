"""Makes the wrapper tests' inputs and packs them with 7zz, one archive per
coder layout, plus archives with unsafe item paths and a large one."""

import os
import random
import shutil
import struct
import subprocess
import sys
import zlib

FIXED_TIME = 1614834367  # 2021-03-04 05:06:07 UTC


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def x86_like(rng, size):
    """Random bytes with CALL/JMP opcodes sprinkled, as BCJ filters expect."""
    data = bytearray(rng.randbytes(size))
    for pos in range(0, size - 5, 37):
        data[pos] = rng.choice((0xE8, 0xE9))
        data[pos + 4] = rng.choice((0x00, 0xFF))
    return bytes(data)


def text(rng, size):
    words = [rng.randbytes(rng.randint(2, 9)).hex() for _ in range(512)]
    out = bytearray()
    while len(out) < size:
        out += (" ".join(rng.choices(words, k=20000)) + "\n").encode()
    return bytes(out[:size])


def make_tree(root):
    """The tree every coder archive holds."""
    rng = random.Random(5)
    shutil.rmtree(root, ignore_errors=True)
    write(os.path.join(root, "code.bin"), x86_like(rng, 300000))
    write(os.path.join(root, "docs", "readme.txt"), text(rng, 70000))
    write(os.path.join(root, "数据", "文件.txt"), "凯沃投屏助手\n".encode() * 100)
    write(os.path.join(root, "empty.txt"), b"")
    write(os.path.join(root, "readonly.txt"), b"read only\n")
    os.makedirs(os.path.join(root, "empty_dir"))
    os.chmod(os.path.join(root, "readonly.txt"), 0o444)
    for folder, dirs, files in os.walk(root, topdown=False):
        for name in files + dirs:
            os.utime(os.path.join(folder, name), (FIXED_TIME, FIXED_TIME))


def pack(sevenzip, archive, cwd, names, *switches):
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run([sevenzip, "a", "-bso0", "-bsp0", archive, *switches, "--", *names],
                   cwd=cwd, check=True)


def fix_crcs(data):
    """Recomputes the next-header and start-header CRCs after a patch."""
    offset, size = struct.unpack_from("<QQ", data, 12)
    header = data[32 + offset:32 + offset + size]
    struct.pack_into("<I", data, 28, zlib.crc32(header))
    struct.pack_into("<I", data, 8, zlib.crc32(data[12:32]))


def make_traversal(sevenzip, out, work):
    """7zz will not store "..": pack "zz/evil.txt" with a plain header, then
    turn the name into "../evil.txt" (same length) and fix the CRCs."""
    root = os.path.join(work, "traversal")
    shutil.rmtree(root, ignore_errors=True)
    write(os.path.join(root, "good.txt"), b"good\n")
    write(os.path.join(root, "zz", "evil.txt"), b"evil\n")
    archive = os.path.join(out, "traversal.7z")
    pack(sevenzip, archive, root, ["good.txt", "zz/evil.txt"], "-mhc=off", "-m0=LZMA2")
    data = bytearray(open(archive, "rb").read())
    for separator in "/\\":
        name = ("zz" + separator + "evil.txt").encode("utf-16-le")
        at = data.find(name)
        if at >= 0:
            data[at:at + 4] = "..".encode("utf-16-le")
            fix_crcs(data)
            write(archive, bytes(data))
            return
    sys.exit("traversal: item name not found in the header")


def make_absolute(sevenzip, out, work):
    """An item stored with its absolute path (-spf)."""
    path = os.path.join(work, "absolute", "evil.txt")
    write(path, b"evil\n")
    pack(sevenzip, os.path.join(out, "absolute.7z"), work, [path], "-spf")


def make_order(sevenzip, out, work):
    root = os.path.join(work, "order")
    shutil.rmtree(root, ignore_errors=True)
    write(os.path.join(root, "dir", "a.txt"), b"alpha\n")
    pack(sevenzip, os.path.join(out, "order.7z"), root, ["dir"], "-m0=LZMA2")


def make_large(sevenzip, out, work):
    """64 MiB of compressible text in one solid block, 1 MiB dictionary."""
    root = os.path.join(work, "large")
    shutil.rmtree(root, ignore_errors=True)
    write(os.path.join(root, "large.txt"), text(random.Random(64), 64 << 20))
    pack(sevenzip, os.path.join(out, "large.7z"), root, ["large.txt"],
         "-m0=LZMA2", "-md=1m", "-mx=5")


CODER_ARCHIVES = {
    "lzma.7z": ["-m0=LZMA"],
    "lzma2.7z": ["-m0=LZMA2"],
    "bcj_lzma2.7z": ["-m0=BCJ", "-m1=LZMA2", "-mhc=on"],
    "bcj2.7z": ["-m0=BCJ2", "-m1=LZMA", "-m2=LZMA", "-m3=LZMA",
                "-mb0s0:1", "-mb0s1:2", "-mb0s2:3"],
    "nonsolid.7z": ["-m0=LZMA2", "-ms=off"],
    "copy_plain_header.7z": ["-m0=Copy", "-mhc=off"],
    "ppmd.7z": ["-m0=PPMd"],  # a coder the extractor does not read
}


def main():
    sevenzip, out = sys.argv[1], sys.argv[2]
    work = os.path.join(out, "work")
    tree = os.path.join(out, "tree")
    os.makedirs(work, exist_ok=True)
    make_tree(tree)
    names = sorted(os.listdir(tree))
    for archive, switches in CODER_ARCHIVES.items():
        pack(sevenzip, os.path.join(out, archive), tree, names, *switches)
    make_traversal(sevenzip, out, work)
    make_absolute(sevenzip, out, work)
    make_order(sevenzip, out, work)
    make_large(sevenzip, out, work)


if __name__ == "__main__":
    main()
