#pragma once

#include <memory>
#include <string>

#include "engine/core/bytes.h"

struct evp_md_ctx_st;

/// The digest by which content files are told apart. It shows damage, not forgery.
class Md5 {
public:
    Md5();

    /// In lower-case hexadecimal, as `Finish` answers.
    static std::string Of(engine::ByteView bytes);

    void Add(engine::ByteView bytes);
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_context;
};
