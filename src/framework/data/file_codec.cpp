// The codec half of `FileHelper`.

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "framework/core/log.h"
#include "framework/data/crypt.h"
#include "framework/data/file_helper.h"

namespace {

constexpr std::string_view kCodecKey = STOCKADE_CODEC_KEY;
static_assert(kCodecKey.size() == 40 &&
                  kCodecKey.find_first_not_of("0123456789abcdef") == std::string_view::npos,
              "The codec key is 40 lower-case hexadecimal digits");

constexpr std::string_view kImageMark = "MZ";

bool IsPlainImage(engine::ByteView bytes) {
    return engine::AsText(bytes).starts_with(kImageMark);
}

}  // namespace

engine::Bytes FileHelper::FileDecode(engine::ByteView source) {
    if (source.size() < kImageMark.size()) throw engine::ArgumentError("The file is too short to be decoded");
    if (IsPlainImage(source)) return {source.begin(), source.end()};
    Log::QO("===>>>解密dll");
    return Crypt::desdecode(engine::AsBytes(kCodecKey), source);
}

engine::Bytes FileHelper::FileEncode(engine::ByteView source) {
    if (!IsPlainImage(source)) return {source.begin(), source.end()};
    Log::QO("===>>>加密dll方式1");
    return Crypt::desencode(engine::AsBytes(kCodecKey), source);
}

void FileHelper::FileEncode(const std::string& path) {
    const engine::Bytes source = engine::ReadFile(path);
    if (!IsPlainImage(source)) return;
    Log::QO("===>>>加密dll方式2");
    engine::WriteFile(path, Crypt::desencode(engine::AsBytes(kCodecKey), source));
}
