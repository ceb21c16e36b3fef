/*
 * Checks how game content is read, from zip archives up to bundles that share resources. Archives
 * are built in memory by ZipOf and either read directly, written out as a package, or opened as
 * asset bundles. The tests care above all for the edges: damaged data, paths that lead outside,
 * files that refer to themselves and dependencies that run in a circle.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/content/asset_bundle.h"
#include "engine/content/bundle_manifest.h"
#include "engine/content/package_reader.h"
#include "engine/content/url_request.h"
#include "engine/core/errors.h"
#include "support/files.h"
#include "support/world_test.h"

namespace engine {
namespace {

using support::ZipOf;
using testing::ElementsAre;

TEST(Zip, ReadsBackWhatWasWrittenInOrder) {
    const std::string noise = support::Noise(100000);
    ZipReader zip(ToBytes(ZipOf({{"z/", ""}, {"z/木.bin", noise}, {"empty", ""}})), "test");
    ASSERT_EQ(zip.Entries().size(), 3u);
    EXPECT_TRUE(zip.Entries()[0].IsFolder());
    EXPECT_EQ(zip.Entries()[1].size, noise.size());
    EXPECT_EQ(zip.ReadAll(*zip.Find("z/木.bin")), ToBytes(noise));
    EXPECT_TRUE(zip.ReadAll(zip.Entries()[2]).empty());
    EXPECT_EQ(zip.Find("other"), nullptr);
    EXPECT_THROW(ZipOf({{"twice", ""}, {"twice", ""}}), ArgumentError);
    EXPECT_THROW(ZipReader("missing.zip"), FileNotFoundError);
}

// An archive cut at any length has to be refused. With one byte inverted it may still open, since
// some bytes do not affect the content, but then it must give the right text or no entries. An
// exception other than ContentError fails the test.
TEST(Zip, DamageIsRefusedAndNeverReadAsOtherData) {
    // The noise hardly compresses while the run of x does, so the damage meets both kinds of data.
    const std::string text = support::Noise(200) + std::string(500, 'x');
    const Bytes whole = ToBytes(ZipOf({{"file", text}}));
    const auto isRefusedOrRight = [&](Bytes archive) {
        try {
            ZipReader zip(std::move(archive), "test");
            return zip.Entries().empty() || zip.ReadAll(zip.Entries()[0]) == ToBytes(text);
        } catch (const ContentError&) {
            return true;
        }
    };
    for (size_t i = 0; i < whole.size(); ++i) {
        EXPECT_THROW(ZipReader(Bytes(whole.begin(), whole.begin() + static_cast<long>(i)), "cut"),
                     ContentError);
        Bytes damaged = whole;
        damaged[i] ^= 0xff;
        EXPECT_TRUE(isRefusedOrRight(damaged)) << "byte " << i;
    }
}

TEST(PackageReader, TellsFilesFromFoldersAndServesManyThreads) {
    const std::string noise = support::Noise(50000);
    support::WriteText("game.pkg", ZipOf({{"assets/sub/file", noise}, {"outside", ""}}));
    // Paths are taken relative to `assets/` in the package, so "../outside" is not found although
    // the archive has that entry. "su" is merely the beginning of a folder's name and does not
    // count as one.
    const auto path = [](const char* name) { return PackageReader::PathOf("game.pkg", name); };
    EXPECT_TRUE(PackageReader::FileExists(path("sub/file")));
    EXPECT_TRUE(PackageReader::FolderExists(path("sub")));
    EXPECT_FALSE(PackageReader::FileExists(path("sub")));
    EXPECT_FALSE(PackageReader::FolderExists(path("su")));
    EXPECT_FALSE(PackageReader::FileExists(PackageReader::PathOf("other.pkg", "sub/file")));
    EXPECT_THROW(PackageReader::ReadFile(path("../outside")), FileNotFoundError);

    // The threads are joined when the vector is destroyed, before `path` and `noise`, which they
    // use.
    std::vector<std::jthread> readers;
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&] { EXPECT_EQ(ReadContentFile(path("sub/file")), ToBytes(noise)); });
    }
}

TEST(UrlRequest, ReadsFilesAndThePackageAndAnswersAllElseWithAnError) {
    support::WriteText("game.pkg", ZipOf({{"assets/file", "packed"}}));
    support::WriteText("file", "loose");
    EXPECT_EQ(UrlRequest("file://file").Take().bytes, ToBytes("loose"));
    EXPECT_EQ(UrlRequest(PackageReader::PathOf("game.pkg", "file")).Take().bytes, ToBytes("packed"));
    for (const char* url : {"file://missing", "file", "http://localhost/file"})
        EXPECT_NE(UrlRequest(url).Take().error, "") << url;
}

/// Holds the resource whose path its file is.
struct Link : Resource {
    Shared<Resource> target;
};

// Taken by value so that bundle.json can be added, without which an archive is not accepted as a
// bundle. A link finds its target while it is being loaded itself.
Bytes BundleOf(std::vector<std::pair<std::string, std::string>> files) {
    RegisterResourceFormat({".link", [](const ResourceSource& source) {
                                auto link = std::make_shared<Link>();
                                link->target = source.resolver.Find(AsText(source.bytes));
                                return link;
                            }});
    files.emplace_back("bundle.json", R"({"version": 1})");
    return ToBytes(ZipOf(files));
}

TEST(AssetBundle, SharesResourcesAcrossBundlesAndDropsTheUnused) {
    AssetBundle base(BundleOf({{"a/leaf.txt", "leaf"}}), "base");
    AssetBundle user(BundleOf({{"b/one.link", "a/leaf.txt"}}), "user");
    auto link = std::dynamic_pointer_cast<Link>(user.LoadAsset("one.link"));
    // A weak pointer, so that the test does not keep the leaf alive. It is held through the link,
    // which sits in another bundle: the first unloading spares both because `link` is still in
    // use, and the second drops them after the reset.
    const std::weak_ptr<Resource> leaf = base.LoadAsset("a/leaf.txt");
    EXPECT_EQ(link->target, leaf.lock());

    AssetBundle::UnloadUnusedAssets();
    EXPECT_EQ(user.LoadAsset("one.link"), link);
    link.reset();
    AssetBundle::UnloadUnusedAssets();
    EXPECT_TRUE(leaf.expired());
}

TEST(AssetBundle, RefusesOtherArchivesAndFilesThatNameThemselves) {
    EXPECT_THROW(AssetBundle(ToBytes(ZipOf({{"file", ""}})), "plain"), ContentError);
    EXPECT_THROW(AssetBundle(ToBytes(ZipOf({{"bundle.json", R"({"version": 2})"}})), "newer"), ContentError);
    support::ConsoleCapture console;
    // Loading the link asks for the link again. This has to end in a null resource and an error on
    // the console instead of endless recursion.
    AssetBundle bundle(BundleOf({{"loop.link", "loop.link"}}), "loop");
    EXPECT_EQ(bundle.LoadAsset("loop.link"), nullptr);
    EXPECT_THAT(console.TakeErrors(), ElementsAre(testing::HasSubstr("lead back")));
}

// The dependencies form a circle: a needs b and c, b needs c, and c needs a. From a the way leads
// through b to c, whose need for a is passed over, so c is listed first and then b. The bundle
// asked about is not in its own list.
TEST(BundleManifest, ListsEachDependencyOnceAheadOfItsUsers) {
    BundleManifest manifest;
    manifest.bundles = {{"a", {"", {"b", "c"}}}, {"b", {"", {"c"}}}, {"c", {"", {"a"}}}};
    EXPECT_THAT(BundleManifest::Parse(manifest.ToFile()).AllDependencies("a"), ElementsAre("c", "b"));
}

}  // namespace
}  // namespace engine
