/*
 * Turns RIFF WAVE data into 16-bit clips. ReadLayout checks the header through a reader its caller
 * supplies, and Convert makes samples from the layout it returns. DecodeWav runs both at once on
 * bytes in memory. LoadWavFile runs only the first, and the clip opens its file again on the first
 * samples() call, where Decode repeats the checks and compares layouts before converting. A
 * once-flag guards that step, so threads asking at the same time wait for a single decode.
 */
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The initialisers rely on the order of the members in the class: path_ comes before name_, and
// samples_ before frames_, so both are computed from values already moved in. Samples that do not
// fill a frame are not counted: 5 samples in stereo give 2 frames.
AudioClip::AudioClip(std::string path, std::vector<std::int16_t> samples, int channels, int frequency)
    : path_(std::move(path)), name_(NameOf(path_)), samples_(std::move(samples)), channels_(channels), frequency_(frequency),
      frames_(channels > 0 ? samples_.size() / static_cast<std::size_t>(channels) : 0) {
    // Spends the flag, so samples() returns what was passed in and never runs Decode, which reads
    // from a file.
    std::call_once(decoded_, [] {});
}

AudioClip::AudioClip(std::string path, std::string file, const WavLayout& layout)
    : path_(std::move(path)), name_(NameOf(path_)), file_(std::move(file)), layout_(layout), channels_(layout.channels),
      frequency_(layout.frequency), frames_(layout.frames) {}

// Decode reports a failure by returning normally with samples_ left empty. The flag is then spent,
// so later calls neither retry nor log again.
const std::vector<std::int16_t>& AudioClip::samples() const {
    std::call_once(decoded_, [this] { Decode(); });
    return samples_;
}

namespace {

// Little-endian whatever the host: 44 AC 00 00 gives 0xAC44, 44100. The top byte is made unsigned
// before its shift, since it could otherwise reach the sign bit of an int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// NaN has to be caught before the clamp, which would let it through to lround. Scaling by 32767
// keeps 1.0 within 16 bits; 0.5 becomes 16384 and -1.0 becomes -32767.
std::int16_t FromFloat(float f) {
    if (!std::isfinite(f)) return 0;
    f = std::clamp(f, -1.f, 1.f);
    return static_cast<std::int16_t>(std::lround(f * 32767.f));
}

// An empty error is the sign of success; layout is filled in only then.
struct LayoutResult {
    WavLayout layout;
    std::string error;  // without the label
};

// The header checks, on an image of `size` bytes that read(at, n, out) copies from: the
// same for a file as for bytes in memory, so both report a damage alike.
template <class Read>
LayoutResult ReadLayout(std::size_t size, Read&& read) {
    LayoutResult r;
    auto fail = [&](std::string what) {
        r.error = std::move(what);
        return r;
    };
    std::uint8_t head[12];
    // The size test must come first: DecodeWav's reader is a plain memcpy with no bounds check, so
    // every read in this function has to be shown to fit in `size` beforehand.
    if (size < 12 || !read(0, 12, head) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");

    // Only what the checks read of the 'fmt ' chunk (an extensible one is 40 bytes).
    std::uint8_t fmt[40];
    bool hasFmt = false, hasData = false;
    std::size_t fmtSize = 0, pcmAt = 0, pcmSize = 0;
    std::size_t at = 12;
    // Fewer than 8 bytes left at the end cannot hold a chunk header and are ignored.
    while (at + 8 <= size) {
        std::uint8_t header[8];
        if (!read(at, 8, header)) return fail("read failed");
        const std::size_t chunkSize = U32(header + 4);
        const std::size_t body = at + 8;
        // The loop condition gives body <= size, so this subtraction cannot wrap, while body +
        // chunkSize could where size_t is 32 bits. In a 1000-byte file, a chunk at 36 has 956
        // bytes left for its body.
        if (chunkSize > size - body) {
            return fail("chunk '" + std::string(reinterpret_cast<const char*>(header), 4) + "' claims " +
                        std::to_string(chunkSize) + " bytes but only " + std::to_string(size - body) +
                        " remain (truncated file)");
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            hasFmt = true;
            fmtSize = chunkSize;
            // Zeroed so that a short chunk leaves zeros in the fields it lacks, and a second 'fmt
            // ' chunk does not mix with the first.
            std::memset(fmt, 0, sizeof fmt);
            if (!read(body, std::min(chunkSize, sizeof fmt), fmt)) return fail("read failed");
        } else if (std::memcmp(header, "data", 4) == 0) {
            // Only the position is noted, so 'fmt ' may come before or after. A later 'data' chunk
            // replaces an earlier one.
            hasData = true;
            pcmAt = body;
            pcmSize = chunkSize;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. If the last chunk lacks
        // its pad byte, `at` ends one past size and the loop stops.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    // fmt is uninitialised until such a chunk has been copied in, so this test comes before any
    // field is read from it.
    if (!hasFmt) return fail("missing 'fmt ' chunk");
    if (fmtSize < 16) return fail("'fmt ' chunk too short (" + std::to_string(fmtSize) + " bytes)");
    if (!hasData) return fail("missing 'data' chunk");

    std::uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    const std::uint32_t rate = U32(fmt + 4);
    const int bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        if (fmtSize < 40) return fail("extensible 'fmt ' chunk too short");
        format = U16(fmt + 24);  // first two bytes of the sub-format GUID carry the tag
    }
    if (format != kFormatPcm && format != kFormatFloat)
        return fail("unsupported sample format " + std::to_string(format) + " (PCM or float only)");
    if (channels < 1 || channels > 2)
        return fail("unsupported channel count " + std::to_string(channels) + " (mono or stereo only)");
    if (rate < 1000 || rate > 384000) return fail("implausible sample rate " + std::to_string(rate));
    const bool bitsOk = format == kFormatFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) return fail("unsupported bits per sample " + std::to_string(bits));

    // The checks above keep this between 1 (8-bit mono) and 8 (32-bit stereo), so the division is
    // never by zero. It rounds down: 4002 bytes of 16-bit stereo are 1000 frames, and the last 2
    // bytes are dropped.
    const std::size_t frameBytes = static_cast<std::size_t>(bits / 8) * static_cast<std::size_t>(channels);
    const std::size_t frames = pcmSize / frameBytes;
    if (frames == 0) return fail("'data' chunk holds no samples");
    r.layout = {format, channels, static_cast<int>(rate), bits, pcmAt, frames};
    return r;
}

std::size_t SampleCount(const WavLayout& l) { return l.frames * static_cast<std::size_t>(l.channels); }
std::size_t PcmBytes(const WavLayout& l) { return SampleCount(l) * static_cast<std::size_t>(l.bits / 8); }

// pcm must hold PcmBytes(l) bytes. Layouts from ReadLayout meet this, as their frames are counted
// from a chunk that fits in the data.
std::vector<std::int16_t> Convert(const WavLayout& l, const std::uint8_t* pcm) {
    const std::size_t bytesPerSample = static_cast<std::size_t>(l.bits / 8);
    std::vector<std::int16_t> out(SampleCount(l));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* s = pcm + i * bytesPerSample;
        if (l.format == kFormatFloat) {
            float f;
            // Copied rather than cast, because s need not be aligned for a float.
            std::memcpy(&f, s, 4);
            out[i] = FromFloat(f);
        } else if (l.bits == 8) {
            // Silence at 128 maps to 0, the lowest value 0 to -32768 and the highest 255 to 32512.
            out[i] = static_cast<std::int16_t>((int(s[0]) - 128) << 8);  // 8-bit WAV is unsigned
        } else {
            // Keep the top 16 bits of wider samples.
            out[i] = static_cast<std::int16_t>(s[bytesPerSample - 2] | (s[bytesPerSample - 1] << 8));
        }
    }
    return out;
}

// An open file read at offsets.
class File {
public:
    // Anything but a regular file is closed at once, so ok() also means that size() is real. The
    // size is the one at opening; if the file shrinks later, Read fails.
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<std::size_t>(st.st_size);
        else Close();
    }
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool ok() const { return fd_ >= 0; }
    std::size_t size() const { return size_; }
    // Succeeds only if all n bytes arrive; on failure `out` may be partly written. pread may
    // return less than asked, hence the loop, and 0 means the end of the file was reached too
    // early.
    bool Read(std::size_t at, std::size_t n, void* out) const {
        auto* dst = static_cast<char*>(out);
        while (n > 0) {
            const ssize_t got = ::pread(fd_, dst, n, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            dst += got;
            at += static_cast<std::size_t>(got);
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_;
    std::size_t size_ = 0;
};

// Equal layouts mean that the channels, frequency and frames the clip has reported since loading
// still describe what Convert will produce.
bool SameLayout(const WavLayout& a, const WavLayout& b) {
    return a.format == b.format && a.channels == b.channels && a.frequency == b.frequency && a.bits == b.bits &&
           a.dataOffset == b.dataOffset && a.frames == b.frames;
}

}  // namespace

void AudioClip::Decode() const {
    // The file was checked at load; one changed or removed since is said once, and the
    // clip stays silent rather than playing something else.
    File f(file_);
    std::string problem;
    if (!f.ok()) {
        problem = "cannot open the file";
    } else {
        LayoutResult now = ReadLayout(f.size(), [&f](std::size_t at, std::size_t n, void* out) { return f.Read(at, n, out); });
        if (!now.error.empty()) problem = now.error;
        else if (!SameLayout(now.layout, layout_)) problem = "changed since it was loaded";
        if (problem.empty()) {
            // Reads into a separate buffer, and samples_ is assigned only once the whole range has
            // arrived, so a failed read leaves the clip empty rather than half filled.
            std::vector<std::uint8_t> pcm(PcmBytes(layout_));
            if (!f.Read(layout_.dataOffset, pcm.size(), pcm.data())) problem = "read failed";
            else samples_ = Convert(layout_, pcm.data());
        }
    }
    if (!problem.empty()) Log::System(LogLevel::Error, "Audio: " + file_ + ": " + problem + "; " + name_ + " stays silent");
}

// The bytes are needed only during the call, as the clip gets its own converted samples.
AudioClipResult DecodeWav(std::string path, const std::uint8_t* data, std::size_t size, std::string_view label) {
    LayoutResult r = ReadLayout(size, [data](std::size_t at, std::size_t n, void* out) {
        std::memcpy(out, data + at, n);
        return true;
    });
    if (!r.error.empty()) return {nullptr, std::string(label) + ": " + r.error};
    auto samples = Convert(r.layout, data + r.layout.dataOffset);
    return {std::make_shared<const AudioClip>(std::move(path), std::move(samples), r.layout.channels, r.layout.frequency), {}};
}

// The file is closed again on return and the clip keeps just its path, which must still lead to
// the same file when the samples are first wanted.
AudioClipResult LoadWavFile(std::string path, const std::string& file, std::string_view label) {
    File f(file);
    if (!f.ok()) return {nullptr, std::string(label) + ": cannot open the file"};
    LayoutResult r = ReadLayout(f.size(), [&f](std::size_t at, std::size_t n, void* out) { return f.Read(at, n, out); });
    if (!r.error.empty()) return {nullptr, std::string(label) + ": " + r.error};
    return {std::make_shared<const AudioClip>(std::move(path), file, r.layout), {}};
}

}  // namespace Engine
