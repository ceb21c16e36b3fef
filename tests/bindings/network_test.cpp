/*
 * Checks what scripts can do on the network, from encoding a message to talking over a live
 * connection. The script's message types write and read themselves field by field, and SprotoRpc
 * wraps them with a protocol tag and a session that ties a reply to its request. The Sproto tests
 * stay in memory and hand packets straight back to the codec. The ScriptedNetwork tests run
 * against a GameServer over each transport in turn, stepping until the script has noted what they
 * wait for.
 */
#include <unistd.h>

#include "net/channels/frame.h"
#include "net/peers/peer_mgr.h"
#include "support/game_server.h"
#include "support/script_test.h"

namespace {

using engine::Bytes;
using engine::SocketType;
using support::GameServer;
using support::Hex;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Message types as a generator writes them, and a protocol of them.
const std::string kMessages = R"(
namespace Net {
class Item : SprotoTypeBase {
    Item() { super(2); }
    int encode(SprotoStream@ stream) override {
        serialize.open(stream);
        serialize.write_integer(id, 0);
        if (inner !is null) serialize.write_obj(inner, 1);
        return serialize.close();
    }
    void decode() override {
        for (int tag = deserialize.read_tag(); tag != -1; tag = deserialize.read_tag()) {
            if (tag == 0) id = deserialize.read_integer();
            else if (tag == 1) deserialize.read_obj("Net.Item", @inner);
            else deserialize.read_unknow_data();
        }
    }
    int Tag() override { return -1; }
    int64 id = 0;
    Item@ inner;
}

class Login : SprotoTypeBase {
    Login() { super(1); }
    void SetName(const string&in value) { name = value; has_field.set_field(0, true); }
    int encode(SprotoStream@ stream) override {
        serialize.open(stream);
        if (has_field.has_field(0)) serialize.write_string(name, 0);
        return serialize.close();
    }
    void decode() override { if (deserialize.read_tag() == 0) SetName(deserialize.read_string()); }
    int Tag() override { return 5; }
    string name;
}

class Welcome : SprotoTypeBase {
    Welcome() { super(2); }
    int encode(SprotoStream@ stream) override {
        serialize.open(stream);
        serialize.write_obj(items, 0);
        if (byId !is null) serialize.write_obj(byId, 1);
        return serialize.close();
    }
    void decode() override {
        for (int tag = deserialize.read_tag(); tag != -1; tag = deserialize.read_tag()) {
            if (tag == 0) deserialize.read_obj_list("Net.Item", items);
            else @byId = read_map(function(item) { return "" + cast<Item>(item).id; }, "Net.Item");
        }
    }
    array<Item@> items;
    dictionary@ byId;
}

class Protocols : ProtocolBase {
    Protocols() {
        Protocol.SetRequest(typeof<Login>(), 5, "Net.Login");
        Protocol.SetResponse(typeof<Welcome>(), 5, "Net.Welcome");
    }
}
}

Net::Item@ NewItem(int id) { Net::Item item; item.id = id; return item; }
Net::Login@ NewLogin() { Net::Login login; login.SetName("oak"); return login; }
)";

class Sproto : public support::ScriptTest {
protected:
    // The statements follow the locals `protocols` and `rpc` in Main, so a run starts with no
    // session waiting and with the registrations of Net::Protocols alone.
    void Run(const std::string& statements) {
        RunMain(kMessages + "void Main() { Net::Protocols protocols; SprotoRpc rpc(protocols); " +
                statements + "}");
    }
};

// A request without a session wants no answer, so its Response is null. The byte 255 put before
// the second packet is passed over by the offset 1 given to Dispatch. The map is sent under the
// key "ignored" but read back under "4", because decode makes the keys from the items' ids.
TEST_F(Sproto, ARequestAndItsReplyKeepTheirNestedMessages) {
    Run(R"(
        RpcRequest@ requests = rpc.Attach(protocols);
        Check(rpc.Dispatch(requests.Invoke(NewLogin())).Response is null);
        array<uint8>@ packet = requests.Invoke(NewLogin(), 7);
        packet.insertAt(0, 255);
        RpcInfo@ request = rpc.Dispatch(packet, 1);
        Check(request.type == RpcType::REQUEST && request.tag == 5);
        Note(cast<Net::Login>(request.requestObj).name);

        Net::Welcome sent;
        sent.items = {NewItem(1), NewItem(-2)};
        @sent.items[1].inner = NewItem(3);
        @sent.byId = dictionary();
        sent.byId.set("ignored", @NewItem(4));
        ResponseFunction@ respond = request.Response;
        RpcInfo@ reply = rpc.Dispatch(respond(sent));
        Check(reply.type == RpcType::RESPONSE && reply.session == 7);
        Net::Welcome@ got = cast<Net::Welcome>(reply.responseObj);
        Note(got.items[1].id);
        Note(got.items[1].inner.id);
        Note(cast<Net::Item>(got.byId["4"]).id);

        Check(!protocols.Protocol.HasResponse(6) && protocols.Protocol.GenRequest(6, packet) is null);
        Check(!SprotoType::Package(Net::Login().encode()).HasType);)");
    EXPECT_EQ(TakeNotes(), "oak -2 3 4");
}

// Tag 0 is unknown to decode, and unless read_unknow_data passes over its data the lists behind it
// would be read from the wrong place. The empty string and -70000, which does not fit sixteen
// bits, are the hard cases among the elements.
TEST_F(Sproto, ListsAreReadPastAnUnknownField) {
    RunMain(R"(
        class Names : SprotoTypeBase {
            Names() { super(3); }
            int encode(SprotoStream@ stream) override {
                serialize.open(stream);
                serialize.write_string("unknown", 0);
                serialize.write_string(names, 2);
                serialize.write_integer(numbers, 3);
                return serialize.close();
            }
            void decode() override {
                for (int tag = deserialize.read_tag(); tag != -1; tag = deserialize.read_tag()) {
                    if (tag == 2) names = deserialize.read_string_list();
                    else if (tag == 3) numbers = deserialize.read_integer_list();
                    else deserialize.read_unknow_data();
                }
            }
            array<string> names;
            array<int64> numbers;
        }
        void Main() {
            Names sent, got;
            sent.names = {"a", "", "bc"};
            sent.numbers = {1, -70000};
            got.init(SprotoPack::unpack(SprotoPack::pack(sent.encode())));
            Check(got.names == sent.names && got.numbers == sent.numbers);
        })");
}

TEST_F(Sproto, WrongTypesTagsAndSessionsAreNamed) {
    // Packed sproto puts a byte before every eight, with a bit for each that is not zero. {0x55,
    // 2, 1, 18, 0} thus unpacks to 2 0 1 0 18 0 0 0: two fields, where the word 1 skips the type
    // and 18 / 2 - 1 = 8 is the session, so it is a reply to a call nobody made. {0x05, 1, 20}
    // holds just the type 20 / 2 - 1 = 9, and {0} holds neither.
    const std::pair<const char*, const char*> cases[] = {
        {"rpc.Dispatch({0x55, 2, 1, 18, 0});", "Unknown session: 8"},
        {"Net::Login().has_field.set_field(32, true);", "invalid field index (32)"},
        {"rpc.Dispatch({0});", "session not found"},
        {"rpc.Dispatch({0x05, 1, 20});", "Unknown protocol tag: 9"},
        {"for (int i = 0; i < 2; i++) rpc.Attach(protocols).Invoke(NewLogin(), 7);", "Session in use: 7"},
        {R"(protocols.Protocol.SetRequest(typeof<Net::Item>(), 5, "Net.Item"); rpc.Attach(protocols).Invoke(NewLogin());)",
         "request type: Net.Login not is expected. Net.Item"},
        {R"(protocols.Protocol.SetRequest(typeof<Net::Item>(), 5, "Net.Login"); protocols.Protocol.GenRequest(5, {0, 0});)",
         "sproto type: Net.Login not is expected. [Net.Item]"},
        {R"(protocols.Protocol.SetRequest(typeof<Net::Item>(), 5, "Net.Gone"); protocols.Protocol.GenRequest(5, {0, 0});)",
         "no type Net.Gone"},
        {"ResponseFunction@ respond = rpc.Dispatch(rpc.Attach(protocols).Invoke(NewLogin(), 7)).Response; "
         "respond(NewItem(1));",
         "response type: Net.Item is not expected.(Net.Welcome)"},
    };
    for (const auto& c : cases)
        EXPECT_THAT([&] { Run(c.first); }, ThrowsMessage<engine::ScriptError>(HasSubstr(c.second)));
}

TEST_F(Sproto, NestingIsBoundedWhenDecoding) {
    // Wraps the empty message {0, 0} in `depth` items. Each head of ten bytes says: two fields,
    // skip tag 0, tag 1 has data, and its length in four bytes, low byte first. Filling two of
    // these is enough, as 5000 levels make 50002 bytes, below 65536.
    Load(kMessages + R"(
        void Decode(int depth) {
            array<uint8> bytes = {0, 0};
            for (int i = 0; i < depth; i++) {
                array<uint8> head = {2, 0, 1, 0, 0, 0, uint8(bytes.length()), uint8(bytes.length() >> 8), 0, 0};
                bytes.insertAt(0, head);
            }
            Check(Net::Item().init(bytes) == int(bytes.length()));
        })");
    // These 322 bytes must be read to the end, since init answers how many it has read.
    Call("Decode", {32});
    EXPECT_THAT([&] { Call("Decode", {5000}); },
                ThrowsMessage<engine::ScriptError>(HasSubstr("nested too deeply")));
}

class ScriptedNetwork : public support::ScriptTest, public testing::WithParamInterface<bool> {
protected:
    /// Steps until the script has noted `last`, and answers all that it has noted.
    std::string NotesUntil(const std::string& last) {
        // TakeNotes empties what it answers and the notes may come in different steps, so the
        // pieces are gathered here. `last` has to end a batch, or the wait goes on.
        std::string notes;
        StepUntil([&] {
            if (const std::string more = TakeNotes(); !more.empty())
                notes += (notes.empty() ? "" : " ") + more;
            return notes.ends_with(last);
        });
        return notes;
    }

    const bool overTcp = GetParam();
    // Members are initialized in the order they are declared, so this has to come after `overTcp`.
    const SocketType type = overTcp ? SocketType::Stream : SocketType::Datagram;
};

TEST_P(ScriptedNetwork, ARequestIsAnsweredThroughTheEventBus) {
    // Unpacked, this has two fields, the tag 0x0c / 2 - 1 = 5 of Login and the session 0x10 / 2 -
    // 1 = 7, and then a message with a string of three bytes, 6f 61 6b, or "oak".
    const Bytes request = Hex("55 02 0c 10 01  c4 03 6f 61  01 6b");
    // The word 1 skips the type, which makes this a reply, and 0x10 is session 7 again. The
    // Welcome in it lists 8 bytes of items: a length of 4 and an item with the id 0x54 / 2 - 1 =
    // 41.
    const Bytes reply = Hex("55 02 01 10 01  44 08 04  14 01 54");
    // Lives outside the lambda because a stream may deliver a frame in pieces, which have to be
    // kept from one call to the next.
    FrameReader frames;
    const auto answer = [&](engine::ByteView bytes) {
        frames.Append(bytes);
        const std::optional<Frame> frame = frames.Next();
        if (!frame) return Bytes();
        EXPECT_EQ(frame->Pack(), (Frame{1201, request}.Pack()));
        return Frame{1202, reply}.Pack();
    };
    // Declared after `frames`, and so destroyed before it, because the reply function refers to
    // it.
    const GameServer server(type, {.reply = answer});
    engine::SceneObject::Create("Peers").AddComponent<PeerMgr>();
    // On Linux the two ids are equal on the main thread alone. The script calls this function, so
    // it is registered before Load.
    api->Namespace("").Function("OnMainThread", [] { return gettid() == getpid(); });

    // A message arrives as an event named after its id, here "1202". `rpc` is global because it
    // must remember session 7 from OnConnect until OnReply. Stopping the peer there brings the
    // event "1", which notes "closed".
    Load(kMessages + R"(
        SprotoRpc rpc;
        NetworkPeer@ Peer() { return PeerMgr::Instance.Get("game"); }

        void OnConnect(bool connected) {
            Check(connected && Peer().Valid && OnMainThread());
            Peer().SendMessage(1201, rpc.Attach(Net::Protocols()).Invoke(NewLogin(), 7));
        }
        void OnReply(const object&in body) {
            RpcInfo@ reply = rpc.Dispatch(cast<ByteStream>(body).ToArray());
            Note(cast<Net::Welcome>(reply.responseObj).items[0].id);
            Peer().Stop();
        }
        void Start(int port, bool overTcp) {
            CrossCtxEvtManager::AddEvtListener("1202", OnReply);
            CrossCtxEvtManager::AddEvtListener("1", function(none) { Note("closed"); });
            Peer().Connect("127.0.0.1", port, OnConnect, overTcp ? NetworkProtocol::TCP : NetworkProtocol::KCP);
        })");
    Call("Start", {server.Port(), overTcp});
    EXPECT_EQ(NotesUntil("closed"), "41 closed");
}

TEST_P(ScriptedNetwork, ABareChannelReportsOnTheMainThread) {
    const GameServer server(type);
    api->Namespace("").Function("OnMainThread", [] { return gettid() == getpid(); });
    const std::string kind = overTcp ? "TcpChannel" : "KcpChannel";
    // Makes `TcpChannel@ channel = TcpChannel();` or the same with KcpChannel. It is a global
    // because the script's anonymous functions cannot capture locals.
    Load(kind + "@ channel = " + kind + R"(();
        void OnMessage(uint id, ByteStream@ body) {
            Check(OnMainThread());
            Note(id + ":" + body.ReadByte());
            channel.Close();
        }
        void Start(int port) {
            @channel.recvCallback = OnMessage;
            @channel.disconnectCallback = function() { Note("closed"); };
            channel.Connect("127.0.0.1", port, function(connected) {
                channel.SendMessage(ProtocolChannel::PackMessage(7, {9}));
            });
        }
        void End() { @channel = null; })");
    Call("Start", {server.Port()});
    EXPECT_EQ(NotesUntil("closed"), "7:9 closed");
    Call("End");
}

// The callback drops the script's handle on the socket while that socket is calling it. The note
// has to come first, as it reads client.Address.
TEST_P(ScriptedNetwork, AClientSocketNeedsNoPeer) {
    const GameServer server(type);
    Load(R"(
        ClientSocket@ client = ClientSocket();
        void Start(int port, bool overTcp) {
            @client.recvCallback = function(id, body) { Note(client.Address + " " + id); @client = null; };
            client.Connect("127.0.0.1", port, function(connected) { client.SendPacket(8, {1}); },
                           overTcp ? NetworkProtocol::TCP : NetworkProtocol::KCP);
        })");
    Call("Start", {server.Port(), overTcp});
    EXPECT_EQ(NotesUntil("8"), "127.0.0.1 8");
}

INSTANTIATE_TEST_SUITE_P(Transports, ScriptedNetwork, testing::Bool());

}  // namespace
