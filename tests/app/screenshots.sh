# Shared by the windowed scripts: what a screenshot shows. Sourced; needs python3.

# png_figures FILE: the colours counted on every eighth row of an 8-bit RGB PNG (as stb writes it, one
# IDAT stream), and the mean brightness (0 to 255) of the world between the resource bar and the lower
# row of buttons (a fifth to three quarters of the height).
png_figures() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat, width, height = 8, b"", 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height = struct.unpack(">II", body[:8])
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * 3
previous = bytearray(stride)
seen, total, count = set(), 0, 0
for y in range(height):
    filter_type = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for x in range(stride):
        a = line[x - 3] if x >= 3 else 0
        b = previous[x]
        c = previous[x - 3] if x >= 3 else 0
        if filter_type == 1: line[x] = (line[x] + a) & 255
        elif filter_type == 2: line[x] = (line[x] + b) & 255
        elif filter_type == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif filter_type == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    if y % 8 == 0:
        for x in range(0, stride, 3):
            seen.add(bytes(line[x:x + 3]))
        if height * 0.2 <= y <= height * 0.75:
            for x in range(0, stride, 12):
                total += line[x] + line[x + 1] + line[x + 2]
                count += 3
    previous = line
print(len(seen), round(total / max(count, 1)))
PY
}
