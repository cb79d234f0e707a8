/*
 * Builds WAV files byte by byte and checks how they decode, both straight from memory through
 * DecodeWav and from disk through AudioClips::Load. The small writers nest: Fmt fills a chunk
 * body, Chunk adds its id and size, and Riff wraps the chunks in a container. One table of damaged
 * files serves both routes, so their error messages can be compared. The disk tests share the
 * process-wide resource folders and the clip cache, which is why the fixture saves and restores
 * folders and some tests clear the cache between rounds.
 */
#include "platform/audio/AudioClips.h"
#include "platform/assets/Resources.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// The defaults describe a valid mono 16-bit PCM file, so Fmt({}) is the sound starting point and a
// case spells out only what differs. Initialisers follow the field order: format, channels, rate,
// bits.
struct WavFormat {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
};

// Writes the low byte first, as WAV requires, whatever the host's byte order: 0x7FFF becomes FF
// 7F. Bits above the lowest 16 are dropped.
void Put16(std::string& s, unsigned v) { s.push_back(char(v & 0xFF)); s.push_back(char(v >> 8 & 0xFF)); }
void Put32(std::string& s, unsigned v) { Put16(s, v & 0xFFFF); Put16(s, v >> 16); }

// The id must supply four characters, hence the space in "fmt ". The size field holds the unpadded
// length, and an odd body gets one extra byte after it: "abc" is stored with size 3 but takes 4
// bytes, 12 with the header.
std::string Chunk(const char* id, const std::string& body) {
    std::string c(id, 4);
    Put32(c, static_cast<unsigned>(body.size()));
    c += body;
    if (body.size() & 1) c.push_back('\0');
    return c;
}

std::string Fmt(const WavFormat& w) {
    std::string f;
    Put16(f, w.format);
    Put16(f, w.channels);
    Put32(f, w.rate);
    // Bytes per second, then bytes per frame on the next line: for the defaults 22050 * 1 * 16 / 8
    // = 44100 and 2.
    Put32(f, w.rate * w.channels * w.bits / 8);
    Put16(f, static_cast<unsigned>(w.channels * w.bits / 8));
    Put16(f, w.bits);
    return f;
}

std::string Riff(const std::string& chunks) {
    std::string r = "RIFF";
    // The container's size counts what follows the size field: the four letters of "WAVE" plus the
    // chunks.
    Put32(r, static_cast<unsigned>(4 + chunks.size()));
    return r + "WAVE" + chunks;
}

// The first argument becomes the clip's path, from which its name "t" is taken; the last is the
// file name that error messages quote.
AudioClipResult Decode(const std::string& bytes) {
    return DecodeWav("Sounds/t", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "Sounds/t.wav");
}

}  // namespace

TEST(WavDecoding, ConvertsEachSampleFormatToSigned16) {
    std::string pcm16;
    Put16(pcm16, 0x7FFF); Put16(pcm16, 0x8000); Put16(pcm16, 0x0100); Put16(pcm16, 0);
    // Unsigned 8-bit silence is 128, so a byte becomes (v - 128) * 256: 255 gives 32512, 0 gives
    // -32768 and 129 gives 256.
    std::string pcm8 = {char(255), char(0), char(128), char(129)};
    std::string pcm24;
    // Three bytes each, lowest first. Decoding keeps the top 16 bits, so 0x7FFFFF gives 32767 and
    // 0x000100 gives 1.
    for (unsigned v : {0x7FFFFFu, 0x800000u, 0x000100u, 0u}) { pcm24.push_back(char(v)); pcm24.push_back(char(v >> 8)); pcm24.push_back(char(v >> 16)); }
    std::string f32;
    // Floats scale by 32767, so -1.0 gives -32767 rather than -32768, and 2.0 is held at 32767.
    for (float f : {1.0f, -1.0f, 2.0f, 0.0f}) { char b[4]; std::memcpy(b, &f, 4); f32.append(b, 4); }

    struct Case { const char* what; WavFormat format; std::string data; std::vector<std::int16_t> expect; };
    const Case cases[] = {
        {"16-bit", {1, 1, 22050, 16}, pcm16, {32767, -32768, 256, 0}},
        {"8-bit unsigned", {1, 1, 22050, 8}, pcm8, {32512, -32768, 0, 256}},
        {"24-bit keeps top bits", {1, 1, 22050, 24}, pcm24, {32767, -32768, 1, 0}},
        {"float, clamped", {3, 1, 22050, 32}, f32, {32767, -32767, 32767, 0}},
        {"16-bit stereo", {1, 2, 22050, 16}, pcm16, {32767, -32768, 256, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An odd-sized chunk before fmt checks that padding is honoured.
        AudioClipResult r = Decode(Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt(c.format)) + Chunk("data", c.data)));
        // Stops the test on failure, since the lines below read through r.clip.
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.clip->samples(), c.expect);
        EXPECT_EQ(r.clip->channels(), c.format.channels);
        EXPECT_EQ(r.clip->frequency(), 22050);
        EXPECT_EQ(r.clip->name(), "t");
        // Every case holds four samples. Length counts frames, so the stereo case lasts 2 / 22050
        // s.
        EXPECT_FLOAT_EQ(r.clip->length(), 4.f / c.format.channels / 22050.f);
    }
}

// The fragment is the part of the error message that must name what is wrong with the bytes.
struct DamagedCase { const char* what; std::string bytes; const char* fragment; };

std::vector<DamagedCase> DamagedCases() {
    std::string data;
    Put16(data, 1000); Put16(data, 2000);
    std::string truncated = Riff(Chunk("fmt ", Fmt({})) + Chunk("data", data));
    // Cuts the last sample: the data chunk still announces 4 bytes but only 2 follow.
    truncated.resize(truncated.size() - 2);
    // The cases with a faulty format field keep the rest well formed, so the error can only come
    // from that field. The six-channel one, for example, carries 24 bytes, two whole frames of six
    // 16-bit samples.
    return {
        {"empty", "", "not a RIFF WAVE"},
        {"other container", "RIFF\x04\0\0\0AVI ", "not a RIFF WAVE"},
        {"no fmt", Riff(Chunk("data", data)), "missing 'fmt '"},
        {"no data", Riff(Chunk("fmt ", Fmt({}))), "missing 'data'"},
        {"short fmt", Riff(Chunk("fmt ", "abcd") + Chunk("data", data)), "too short"},
        {"compressed", Riff(Chunk("fmt ", Fmt({2, 1, 22050, 16})) + Chunk("data", data)), "sample format 2"},
        {"six channels", Riff(Chunk("fmt ", Fmt({1, 6, 22050, 16})) + Chunk("data", std::string(24, '\0'))), "channel count 6"},
        {"12-bit", Riff(Chunk("fmt ", Fmt({1, 1, 22050, 12})) + Chunk("data", data)), "bits per sample 12"},
        {"zero rate", Riff(Chunk("fmt ", Fmt({1, 1, 0, 16})) + Chunk("data", data)), "sample rate 0"},
        {"empty data", Riff(Chunk("fmt ", Fmt({})) + Chunk("data", "")), "no samples"},
        {"truncated", truncated, "truncated"},
    };
}

TEST(WavDecoding, DamagedFilesNameTheFileAndTheProblem) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.what);
        AudioClipResult r = Decode(c.bytes);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("Sounds/t.wav"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

// Clips are found through the resource folders; each test has its own root and no
// generated folder.
class AudioClipsTest : public ::testing::Test {
protected:
    // The current folders are read before they are changed, so TearDown can put them back for
    // tests that run later in the same process.
    void SetUp() override {
        dir = QuilloTest::TempDir("clips");
        std::filesystem::create_directories(dir + "/Sounds");
        previousRoot = Resources::Root();
        previousGenerated = Resources::Generated();
        Resources::SetGenerated("");
        Resources::SetRoot(dir);
    }
    void TearDown() override {
        Resources::SetGenerated(previousGenerated);
        Resources::SetRoot(previousRoot);
    }
    // Makes the parent folders first, because a file stream does not create them. The temporary
    // stream closes at the end of its statement, so the bytes are on disk before the next load; an
    // existing file is replaced.
    void Write(const std::string& rel, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(dir + "/" + rel).parent_path());
        std::ofstream(dir + "/" + rel, std::ios::binary) << bytes;
    }
    std::string dir, previousRoot, previousGenerated;
};

TEST_F(AudioClipsTest, LoadsByResourcePathOnceAndCaches) {
    std::string data;
    Put16(data, 5); Put16(data, 6);
    // The space before the extension belongs to the clip's name, and must survive both the lookup
    // and name().
    Write("Sounds/KX_Lets_Go .wav", Riff(Chunk("fmt ", Fmt({})) + Chunk("data", data)));
    AudioClipResult a = AudioClips::Load("Sounds/KX_Lets_Go ");
    ASSERT_TRUE(a) << a.error;
    EXPECT_EQ(a.clip->path(), "Sounds/KX_Lets_Go ");
    EXPECT_EQ(a.clip->name(), "KX_Lets_Go ");
    // Compares pointers, so the second load must return the same clip object, not an equal one.
    EXPECT_EQ(AudioClips::Load("Sounds/KX_Lets_Go ").clip, a.clip);
    // Changing the resource folders drops the cache: the clip no longer exists there.
    Resources::SetRoot(dir + "/elsewhere");
    EXPECT_FALSE(AudioClips::Load("Sounds/KX_Lets_Go "));
}

// The synthesised effects in the build's generated folder stand in for authored ones of
// the same name, and the release overlay for both.
TEST_F(AudioClipsTest, TheOverlayThenTheGeneratedFolderThenTheRootProvideAClip) {
    // Makes a one-sample file whose value tells which folder it came from: 1 for the root, 2 for
    // the generated folder, 3 for the overlay.
    auto clip = [](unsigned sample) {
        std::string data;
        Put16(data, sample);
        return Riff(Chunk("fmt ", Fmt({})) + Chunk("data", data));
    };
    Write("Sounds/KX_button.wav", clip(1));
    Write("Built/Sounds/KX_button.wav", clip(2));
    Write("Release/Sounds/KX_button.wav", clip(3));
    // Gives -1 for a failed load, a value none of the three files holds.
    auto first = [](const AudioClipResult& r) { return r ? int(r.clip->samples().front()) : -1; };
    EXPECT_EQ(first(AudioClips::Load("Sounds/KX_button")), 1);
    // The clip is already loaded from the root at this point, so getting 2 also shows that the
    // cached one is not reused after a folder change.
    Resources::SetGenerated(dir + "/Built");
    EXPECT_EQ(first(AudioClips::Load("Sounds/KX_button")), 2);
    Resources::SetOverlay(dir + "/Release");
    EXPECT_EQ(first(AudioClips::Load("Sounds/KX_button.wav")), 3) << "a path may name the extension too";
    // TearDown restores only the root and the generated folder, so the overlay is set back here.
    Resources::SetOverlay("");
}

TEST_F(AudioClipsTest, ErrorsNameTheFile) {
    // Starts with "RIFF", but bytes 8 to 11 read "garb" where "WAVE" belongs, so it is found and
    // then fails to decode.
    Write("Sounds/broken.wav", "RIFF....garbage");
    struct Case { const char* path; const char* fragment; };
    // An asset that is not there, one that does not decode, and two paths refused for their form.
    const Case cases[] = {
        {"Sounds/missing", "audio clip \"Sounds/missing\": no asset \"Sounds/missing\" (looked for Sounds/missing.wav"},
        {"Sounds/broken", "Sounds/broken.wav: not a RIFF WAVE"},
        {"../secret", "asset path \"../secret\" may not contain"},
        {"/etc/passwd", "asset path \"/etc/passwd\" must be relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioClipResult r = AudioClips::Load(c.path);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

// A clip read from a file knows its length from the header alone and decodes on its first
// samples(); what it decodes must be what the bytes decode to in memory.
TEST_F(AudioClipsTest, AFileClipDecodesOnFirstUseToTheSameSamples) {
    std::string pcm24;
    for (unsigned v : {0x7FFFFFu, 0x800000u, 0x000100u, 0x123456u, 0u, 0xFFFFFFu}) {
        pcm24.push_back(char(v)); pcm24.push_back(char(v >> 8)); pcm24.push_back(char(v >> 16));
    }
    // 18 data bytes make six 24-bit samples, or three stereo frames. The padded chunk before the
    // format and the extra one after the data mean the sample bytes must be located by walking the
    // chunks, not by assuming fixed offsets or reading to the end of the file.
    const std::string bytes = Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt({1, 2, 44100, 24})) + Chunk("data", pcm24) + Chunk("cue ", "x"));
    Write("Sounds/stereo.wav", bytes);
    AudioClipResult file = AudioClips::Load("Sounds/stereo");
    ASSERT_TRUE(file) << file.error;
    // These answers are asked for before samples(), so they come from the header.
    EXPECT_EQ(file.clip->channels(), 2);
    EXPECT_EQ(file.clip->frequency(), 44100);
    EXPECT_EQ(file.clip->frames(), 3u);
    EXPECT_FLOAT_EQ(file.clip->length(), 3.f / 44100.f);
    const AudioClipResult memory = Decode(bytes);
    ASSERT_TRUE(memory) << memory.error;
    EXPECT_EQ(file.clip->samples(), memory.clip->samples());
    // The low byte is dropped and the sign kept: 0x123456 gives 0x1234 and 0xFFFFFF gives -1.
    EXPECT_EQ(file.clip->samples(), (std::vector<std::int16_t>{32767, -32768, 1, 0x1234, 0, -1}));
}

// Files are checked when they load, as before, with the message their bytes give.
TEST_F(AudioClipsTest, ADamagedFileFailsAtLoadWithTheSameMessageAsItsBytes) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.what);
        Write("Sounds/damaged.wav", c.bytes);
        // Each round reuses one path, so the cache is emptied to make the load read the bytes just
        // written.
        AudioClips::ClearCache();
        AudioClipResult r = AudioClips::Load("Sounds/damaged");
        EXPECT_FALSE(r);
        // The in-memory decode is given the full path on disk, so the two messages can be equal to
        // the letter.
        const std::string file = dir + "/Sounds/damaged.wav";
        const AudioClipResult memory = DecodeWav("Sounds/damaged", reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                                 c.bytes.size(), file);
        EXPECT_EQ(r.error, memory.error);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

// A file changed or removed between load and first use leaves the clip silent, said once
// with the file named, rather than playing something else.
TEST_F(AudioClipsTest, AFileChangedAfterLoadStaysSilentAndSaysSo) {
    std::string data;
    Put16(data, 7); Put16(data, 8);
    const std::string good = Riff(Chunk("fmt ", Fmt({})) + Chunk("data", data));
    struct Case { const char* what; std::string replacement; bool remove; const char* fragment; };
    // The truncated case loses 3 of its 4 data bytes. The last case is a valid file of the same
    // size, but stereo, so its 4 bytes are one frame instead of two; only comparing it with the
    // header read at load can tell.
    const Case cases[] = {
        {"removed", "", true, "cannot open"},
        {"truncated", good.substr(0, good.size() - 3), false, "truncated"},
        {"another format", Riff(Chunk("fmt ", Fmt({1, 2, 22050, 16})) + Chunk("data", data)), false, "changed since"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("Sounds/moved.wav", good);
        AudioClips::ClearCache();
        AudioClipResult r = AudioClips::Load("Sounds/moved");
        ASSERT_TRUE(r) << r.error;
        if (c.remove) std::filesystem::remove(dir + "/Sounds/moved.wav");
        else Write("Sounds/moved.wav", c.replacement);
        // Capturing starts after the file is changed, so the one line counted below comes from
        // samples().
        QuilloTest::LogCapture log;
        EXPECT_TRUE(r.clip->samples().empty());
        // Asked twice on purpose: the second call must stay silent and add no second log line.
        EXPECT_TRUE(r.clip->samples().empty());
        EXPECT_FLOAT_EQ(r.clip->length(), 2.f / 22050.f) << "the length is the one it loaded with";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(dir + "/Sounds/moved.wav"), std::string::npos) << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find(c.fragment), std::string::npos) << log.lines()[0].text;
    }
}
