// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameU.h"

using namespace enginelink;

namespace {

// Every frame of the stream, fed in chunks of the given size.
std::vector<TFrame> ReadAll(const std::string& stream, size_t chunk, TFrameReader& reader)
{
    std::vector<TFrame> frames;
    size_t at = 0;
    // Feed may take fewer bytes than it is offered, since it stops at the end of a frame. The
    // offset therefore moves by what was taken, not by the chunk size, and the rest of the piece
    // is offered again on the next pass.
    while (at < stream.size() && !reader.Broken()) {
        const std::string_view piece = std::string_view(stream).substr(at, chunk);
        size_t taken = reader.Feed(piece);
        at += taken;
        // A step that yields no frame and takes no bytes can never make progress, so it ends the
        // loop instead of spinning.
        if (reader.HasFrame())
            frames.push_back(reader.TakeFrame());
        else if (taken == 0)
            break;
    }
    if (reader.HasFrame())
        frames.push_back(reader.TakeFrame());
    return frames;
}

}  // namespace

TEST(Frames, AreWrittenAsTheHeaderLineAndThePayload)
{
    // The number in the header counts payload bytes after the line feed: "alfabeta,y,y" is 12, and
    // "a\r\nb" is 4 because line ends inside a payload are carried unchanged. An absent payload
    // still gets its 0 and its line feed.
    EXPECT_EQ(EncodeFrame(TVerb::Connect, "alfabeta,y,y"), "CONNECT 12\nalfabeta,y,y");
    EXPECT_EQ(EncodeFrame(TVerb::Ack), "ACK 0\n");
    EXPECT_EQ(EncodeFrame(TVerb::Data, "3,0,12"), "DATA 6\n3,0,12");
    EXPECT_EQ(EncodeFrame(TVerb::Execute, "a\r\nb"), "EXECUTE 4\na\r\nb");
}

TEST(Frames, AreReadBackWhateverTheChunksTheyArriveIn)
{
    // The last payload is built with an explicit length, since a plain literal would stop at its
    // zero byte. Its line feed shows that the length, not a separator, ends a payload.
    const std::string stream = EncodeFrame(TVerb::Connect, "OrdanTopic") + EncodeFrame(TVerb::Execute, "") +
                               EncodeFrame(TVerb::Request, "X   O    ") + EncodeFrame(TVerb::Nack) +
                               EncodeFrame(TVerb::Data, std::string("a\0b\nc", 5));
    // Chunks of one byte split each header, while the whole stream at once makes the reader stop
    // by itself between frames.
    for (size_t chunk : {size_t{1}, size_t{3}, size_t{7}, stream.size()}) {
        SCOPED_TRACE(chunk);
        TFrameReader reader;
        const std::vector<TFrame> frames = ReadAll(stream, chunk, reader);
        ASSERT_FALSE(reader.Broken()) << reader.Error();
        ASSERT_EQ(frames.size(), 5u);
        EXPECT_EQ(frames[0].Verb, TVerb::Connect);
        EXPECT_EQ(frames[0].Payload, "OrdanTopic");
        EXPECT_EQ(frames[1].Verb, TVerb::Execute);
        EXPECT_EQ(frames[1].Payload, "");
        EXPECT_EQ(frames[2].Payload, "X   O    ");
        EXPECT_EQ(frames[3].Verb, TVerb::Nack);
        EXPECT_EQ(frames[4].Payload, std::string("a\0b\nc", 5));
    }
}

TEST(Frames, AreTakenOnlyUpToTheEndOfTheFrameBeingRead)
{
    TFrameReader reader;
    const std::string two = EncodeFrame(TVerb::Ack) + EncodeFrame(TVerb::Data, "xyz");
    // "ACK 0\n" is 6 bytes and "DATA 3\nxyz" is 10, so the first call must stop at 6 although all
    // 16 are on offer.
    EXPECT_EQ(reader.Feed(two), 6u);
    ASSERT_TRUE(reader.HasFrame());
    // Nothing more is taken until the frame read is taken.
    EXPECT_EQ(reader.Feed(std::string_view(two).substr(6)), 0u);
    EXPECT_EQ(reader.TakeFrame().Verb, TVerb::Ack);
    EXPECT_EQ(reader.Feed(std::string_view(two).substr(6)), 10u);
    EXPECT_EQ(reader.TakeFrame().Payload, "xyz");
}

TEST(Frames, BadHeadersBreakTheReader)
{
    const char* const bad[] = {
        "ack 0\n",            // verbs are upper case
        "HELLO 0\n",          // unknown verb
        "ACK\n",              // no length
        "ACK  0\n",           // two spaces
        "ACK -1\n",           // a sign
        "ACK +1\n",
        "ACK 1x\n",
        "ACK 0\r\n",          // the header ends with a single line feed
        "ACK \n",
        " ACK 0\n",
        "DATA 1048577\n",     // above the cap
        "DATA 99999999999\n",
        "DATA 000000000000000000001\n",  // no header is this long
    };
    for (const char* header : bad) {
        SCOPED_TRACE(header);
        TFrameReader reader;
        reader.Feed(header);
        EXPECT_TRUE(reader.Broken());
        EXPECT_FALSE(reader.HasFrame());
        // Being broken is final: even a well-formed frame offered afterwards is not taken.
        EXPECT_EQ(reader.Feed("ACK 0\n"), 0u);
    }
}

TEST(Frames, AFrameAtTheCapIsReadAndNothingMoreIsHeld)
{
    TFrameReader reader;
    const std::string header = "DATA 1048576\n";
    EXPECT_EQ(reader.Feed(header), header.size());
    const std::string block(64 * 1024, 'x');
    size_t fed = 0;
    // The payload arrives in 16 blocks of 65536 bytes, which make exactly 1048576. The bound is
    // checked after each block, so the buffer may never outgrow one header and one full payload.
    while (!reader.HasFrame()) {
        fed += reader.Feed(block);
        EXPECT_LE(reader.Buffered(), MaxPayload + header.size());
    }
    EXPECT_EQ(fed, MaxPayload);
    EXPECT_EQ(reader.TakeFrame().Payload.size(), MaxPayload);
}

TEST(Frames, AHeaderWithoutItsLineFeedIsRefusedBeforeItGrows)
{
    TFrameReader reader;
    const std::string endless(1000, 'A');
    // With no line feed in sight the reader has to give up on length alone, long before the 1000
    // bytes are used up.
    const size_t taken = reader.Feed(endless);
    EXPECT_TRUE(reader.Broken());
    EXPECT_LT(taken, 32u);
    EXPECT_LT(reader.Buffered(), 32u);
}
