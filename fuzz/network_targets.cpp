/*
 * Feeds fuzz input to the network code: stream framing, KCP, sproto packing and messages, and
 * URLs. Several targets spend the first bytes on settings and sizes, taken off the front by
 * TakeByte and Take, so the fuzzer steers the set-up as well as the data. Besides looking for
 * crashes they check properties, such as that unpacking undoes packing or that the way a stream is
 * cut does not matter. The message target runs a compiled script that reads each kind of field.
 */
#include <algorithm>

#include "bindings/game_api.h"
#include "engine/net/kcp.h"
#include "engine/script/script_compiler.h"
#include "framework/http/http_url.h"
#include "fuzz/targets.h"
#include "net/channels/frame.h"
#include "net/sproto/sproto_pack.h"
#include "net/sproto/sproto_rpc.h"
#include "net/sproto/sproto_type_base.h"
#include "scripthost/hotfix_manager.h"

using engine::Bytes;
using engine::ByteView;

namespace {

/// A message with a field of every kind.
constexpr const char* kMessageScript = R"(
class Everything : SprotoTypeBase {
    Everything() { super(0); }
    int encode(SprotoStream@) override { return 0; }
    int Tag() override { return 1; }
    void decode() override {
        for (int tag = deserialize.read_tag(); tag != -1; tag = deserialize.read_tag()) {
            switch (tag) {
                case 0: deserialize.read_integer(); break;
                case 1: deserialize.read_integer_list(); break;
                case 2: deserialize.read_decimal(100); break;
                case 3: deserialize.read_decimal_list(100); break;
                case 4: deserialize.read_boolean(); break;
                case 5: deserialize.read_boolean_list(); break;
                case 6: deserialize.read_string(); break;
                case 7: deserialize.read_string_list(); break;
                case 8: deserialize.read_binary(); break;
                case 9: deserialize.read_binary_list(); break;
                case 10: deserialize.read_obj("Everything", @one); break;
                case 11: deserialize.read_obj_list("Everything", many); break;
                default: deserialize.read_unknow_data();
            }
        }
    }
    Everything@ one;
    array<Everything@> many;
})";

class Protocols : public ProtocolBase {
public:
    // The script is compiled and handed to the shared HotfixManager before the request is
    // registered, whose tag 1 names the script's class Everything.
    Protocols() {
        HotfixManager& scripts = HotfixManager::Instance();
        scripts.SetApi(GameApi());
        scripts.Initialize();
        scripts.InitApp(engine::CompileScripts(GameApi(), {{"everything.as", kMessageScript}}));
        Protocol()->SetRequest("Everything", 1, "Everything");
    }
    ~Protocols() override { HotfixManager::Instance().Reload(); }
};

/// Takes `count` bytes off the front of `input`, or what is left of it.
ByteView Take(ByteView& input, size_t count) {
    // Clamped because asking a span for more than it holds is undefined. With three bytes left, a
    // count of 10 gives those three and leaves the input empty.
    const ByteView taken = input.first(std::min(count, input.size()));
    input = input.subspan(taken.size());
    return taken;
}

// An exhausted input gives 0, so callers can read their settings without checking the length.
uint8_t TakeByte(ByteView& input) {
    return input.empty() ? 0 : Take(input, 1).front();
}

/// The frames that come out of `stream` when it arrives in pieces of that size, packed again.
Bytes Reframed(ByteView stream, FrameReader reader, size_t pieceSize) {
    // The reader is a copy, so each call starts from the same state. Pieces of 4 cut a stream of
    // 10 bytes into 4, 4 and 2; a size of 0 would never use up the stream. Frames that came out
    // before a FrameError are kept and take part in the comparison.
    Bytes frames;
    fuzz::Accepts<FrameError>([&] {
        while (!stream.empty()) {
            reader.Append(Take(stream, pieceSize));
            while (const std::optional<Frame> frame = reader.Next()) {
                std::ranges::copy(frame->Pack(), std::back_inserter(frames));
            }
        }
    });
    return frames;
}

}  // namespace

/// One byte of choices, then the stream.
void fuzz::Frames(ByteView input) {
    // The lowest bit picks the meaning of a zero size and the others the size of the pieces, from
    // 1 to 128: a 7 means EmptyBody and pieces of 4 bytes.
    const uint8_t choices = TakeByte(input);
    const FrameReader reader(choices & 1 ? FrameReader::ZeroSize::EmptyBody : FrameReader::ZeroSize::Invalid);
    Require(Reframed(input, reader, choices / 2 + 1) == Reframed(input, reader, input.size()),
            "The frames are the same however the stream is cut");
}

/// One byte of settings, then steps: a pause, the size of a message to send, and a datagram after its size.
void fuzz::Kcp(ByteView input) {
    const uint8_t choices = TakeByte(input);
    // Each setting has a bit of its own. A byte of 18 is 16 + 2: fastResend is 2, and the sequence
    // starts at 4294967294, so that it wraps after a few segments. The small MTU makes even short
    // messages need several datagrams.
    const engine::KcpSettings settings{.noDelay = (choices & 1) != 0,
                                       .fastResend = choices & 2u,
                                       .congestionControl = (choices & 4) != 0,
                                       .stream = (choices & 8) != 0,
                                       .mtu = 100,
                                       .firstSequence = choices & 16 ? ~1u : 0};
    engine::Kcp kcp(1, settings, [&](ByteView datagram) {
        Require(datagram.size() <= settings.mtu, "No datagram is larger than the MTU");
    });
    // The clock starts 1,001 before its wrap, so that inputs soon cross it: a pause of 32 adds
    // 1,024 and leaves it at 23. Each round takes at least one byte, so the loop ends with the
    // input.
    for (uint32_t now = ~1000u; !input.empty(); kcp.Update(now)) {
        const uint8_t pause = TakeByte(input);
        now += pause * pause;
        // A size of 0 sends nothing in this step.
        if (const uint8_t size = TakeByte(input)) kcp.Send(Bytes(size));
        // The inner TakeByte runs first and moves the input past the size, so the datagram starts
        // right behind it. The flags reuse the pause: 6 sets both, 2 only the first, 3 only the
        // second.
        kcp.Input(Take(input, TakeByte(input)), now,
                  {.regular = pause % 2 == 0, .ackAtOnce = pause % 3 == 0});
        // Takes out all messages that are ready before the next step.
        while (const std::optional<size_t> size = kcp.PeekSize()) {
            Bytes message;
            Require(kcp.Receive(message) && message.size() == size, "A message is of its announced size");
        }
    }
}

void fuzz::Unpacking(ByteView input) {
    Accepts<SprotoError>([&] { SprotoPack::unpack(input); });

    // Packing works on groups of eight bytes, so the result comes back filled up with zeros: 10
    // bytes become 16, while 8 stay 8 and none stay none.
    Bytes padded(input.begin(), input.end());
    padded.resize((input.size() + 7) / 8 * 8);
    // Outside of Accepts, since what pack made must never be refused.
    Require(SprotoPack::unpack(SprotoPack::pack(input)) == padded, "Unpacking undoes packing");
}

/// An RPC packet before its packing.
void fuzz::Message(ByteView input) {
    // Static, so that the script is compiled once, on the first input; the SprotoRpc is new for
    // each.
    static const Protocols protocols;
    // A failure inside a script comes out as the interpreter's.
    Accepts<engine::Exception>([&] { SprotoRpc(&protocols).Dispatch(SprotoPack::pack(input)); });
}

void fuzz::Url(ByteView input) {
    const std::string text(engine::AsText(input));
    HttpURL url(text);
    Require(url.Url() == text, "Parsing leaves the URL as it is");

    // Kept before the first replacement, as it is needed to restore the URL.
    const std::string host = url.HostWithPort();
    // A host with colons of its own, so that the second replacement has to find where the host
    // really ends.
    url.ReplaceHostWithPort("[::1]:80");
    url.ReplaceHostWithPort(host);
    Require(url.Url() == text, "Replacing the host touches nothing else");
}
