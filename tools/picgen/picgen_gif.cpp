/*
 * Encodes a list of frames as a looping animated GIF89a byte stream, built in memory. encodeGif
 * converts the frames to ARGB32 and builds one 256-entry global palette, with index 0 reserved for
 * transparency. It then maps each pixel to a palette index and passes each frame's index array to
 * lzw, which packs variable-width codes through BitWriter. The output is the header and palette,
 * then a loop extension, then for each frame a control extension, an image descriptor and the data
 * in sub-blocks, and finally the trailer.
 */
#include "picgen_gif.h"

#include <QHash>
#include <vector>

namespace picgen {
namespace {

// Packs codes least significant bit first. After each put, fewer than 8 bits stay in m_acc, so
// adding a 12-bit code never overflows the 32-bit accumulator.
class BitWriter {
public:
    void put(int code, int bits)
    {
        m_acc |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.push_back(char(m_acc & 0xff));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Flushes the last partial byte with zero high bits and resets the accumulator, leaving the
    // bytes already written in m_bytes.
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.push_back(char(m_acc & 0xff));
        m_acc = 0;
        m_count = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_count = 0;
};

// LZW with 8-bit minimum code size, as GIF wants it (codes of 9 to 12 bits, LSB first).
QByteArray lzw(const std::vector<uchar>& pixels)
{
    const int minSize = 8, clear = 256, eoi = 257;
    // Dictionary keyed by prefix code times 256 plus the next byte, where -1 means no entry; codes
    // stay below 4096, so every pair has a slot.
    std::vector<int> dict(4096 * 256, -1);
    BitWriter out;
    int size = minSize + 1, maxCode = eoi, sinceClear = 0;
    out.put(clear, size);
    int cur = -1;
    for (uchar k : pixels) {
        if (cur < 0) {
            cur = k;
            continue;
        }
        const int hit = dict[size_t(cur) * 256 + k];
        if (hit >= 0) {
            cur = hit;
            continue;
        }
        out.put(cur, size);
        ++sinceClear;
        dict[size_t(cur) * 256 + k] = ++maxCode;
        // Widens once the newest code needs another bit: assigning code 512 moves size from 9 to
        // 10.
        if (maxCode >= (1 << size))
            ++size;
        // At 4095 the table is full, so a clear code is sent at 12 bits and the dictionary
        // restarts at 258 with 9-bit codes.
        if (maxCode == 4095) {
            out.put(clear, size);
            std::fill(dict.begin(), dict.end(), -1);
            size = minSize + 1;
            maxCode = eoi;
            sinceClear = 0;
        }
        cur = k;
    }
    if (cur >= 0) {
        out.put(cur, size);
        ++sinceClear;
    }
    // The reader adds one more entry after the last code and may widen the codes for the end code.
    if (sinceClear >= 2 && maxCode + 1 == (1 << size) && size < 12)
        ++size;
    out.put(eoi, size);
    return out.finish();
}

void putWord(QByteArray& b, int v)
{
    b.push_back(char(v & 0xff));
    b.push_back(char((v >> 8) & 0xff));
}

// Drops alpha so that colours differing only in transparency share one palette entry.
QRgb opaque(QRgb p) { return qRgb(qRed(p), qGreen(p), qBlue(p)); }

} // namespace

QByteArray encodeGif(const QList<QImage>& frames, int delayCs)
{
    if (frames.isEmpty())
        return {};
    const int w = frames.first().width(), h = frames.first().height();
    QList<QImage> imgs;
    for (const QImage& f : frames)
        imgs << f.convertToFormat(QImage::Format_ARGB32);

    // Palette: index 0 transparent; the exact colours when they fit, else a 6x7x6 cube.
    QHash<QRgb, int> colours;
    // Set when a 256th distinct opaque colour appears; the y loop then stops for that frame and
    // for every later one.
    bool cube = false;
    for (const QImage& f : imgs)
        for (int y = 0; y < h && !cube; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb p = f.pixel(x, y);
                if (qAlpha(p) < 128)
                    continue;
                if (!colours.contains(opaque(p))) {
                    if (colours.size() == 255) {
                        cube = true;
                        break;
                    }
                    // Indexes run from 1 to 255 in order of first appearance, leaving 0 for
                    // transparency.
                    colours.insert(opaque(p), colours.size() + 1);
                }
            }
    std::vector<QRgb> palette(256, qRgb(0, 0, 0));
    if (cube) {
        // The cube fills indexes 1 to 252: red 5, green 6, blue 5 gives 1+(5*7+6)*6+5 = 252.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    palette[size_t(1 + (r * 7 + g) * 6 + b)] = qRgb(r * 51, g * 255 / 6, b * 51);
    } else {
        for (auto it = colours.cbegin(); it != colours.cend(); ++it)
            palette[size_t(it.value())] = it.key();
    }
    auto indexOf = [&](QRgb p) -> uchar {
        if (qAlpha(p) < 128)
            return 0;
        if (!cube)
            return uchar(colours.value(opaque(p)));
        // Rounds each channel to the nearest cube step, so red 130 becomes (130+25)/51 = 3.
        const int r = (qRed(p) + 25) / 51, g = (qGreen(p) * 6 + 127) / 255, b = (qBlue(p) + 25) / 51;
        return uchar(1 + (r * 7 + g) * 6 + b);
    };

    QByteArray gif("GIF89a");
    putWord(gif, w);
    putWord(gif, h);
    gif.push_back(char(0xf7)); // global colour table of 256 entries, 8 bits per primary
    // Background colour index 0, then no pixel aspect ratio.
    gif.push_back(char(0));
    gif.push_back(char(0));
    for (QRgb c : palette) {
        gif.push_back(char(qRed(c)));
        gif.push_back(char(qGreen(c)));
        gif.push_back(char(qBlue(c)));
    }
    // Loop for ever.
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage& f : imgs) {
        // Graphic control extension: introducer, label and a 4-byte block.
        gif.append("\x21\xf9\x04", 3);
        gif.push_back(char(0x09)); // dispose to background, transparent colour
        putWord(gif, delayCs);
        gif.push_back(char(0));    // transparent index
        gif.push_back(char(0));
        // Image descriptor at the origin covering the whole canvas; the 0 that follows means no
        // local table and no interlace.
        gif.push_back(char(0x2c));
        putWord(gif, 0);
        putWord(gif, 0);
        putWord(gif, w);
        putWord(gif, h);
        gif.push_back(char(0));
        std::vector<uchar> px;
        px.reserve(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.push_back(indexOf(f.pixel(x, y)));
        const QByteArray data = lzw(px);
        // LZW minimum code size, matching minSize in lzw. The data follows as length-prefixed
        // sub-blocks of at most 255 bytes, ended by a zero-length block.
        gif.push_back(char(8));
        for (int i = 0; i < data.size(); i += 255) {
            const int n = qMin(255, int(data.size()) - i);
            gif.push_back(char(n));
            gif.append(data.constData() + i, n);
        }
        gif.push_back(char(0));
    }
    gif.push_back(char(0x3b));
    return gif;
}

} // namespace picgen
