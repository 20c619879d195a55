#include "capture_helper_protocol/CaptureHelperContentHasher.h"

#include <openssl/evp.h>

#include <new>
#include <system_error>

#include "base/Files.h"

namespace vorrel {
namespace {

/// Hashing only fails for want of memory.
void check(bool succeeded) {
    if (!succeeded) throw std::bad_alloc();
}

}  // namespace

std::string digestHexString(const Sha256Digest& digest) {
    return hexString({digest.data(), digest.size()});
}

std::string CaptureHelperContentHasher::contentHash(ByteView bytes) {
    return digestHexString(CaptureHelperContentHasher().add(bytes).finish());
}

std::optional<std::string> CaptureHelperContentHasher::contentHashOfFile(int descriptor, std::int64_t size) try {
    if (lseek(descriptor, 0, SEEK_SET) != 0) return std::nullopt;
    CaptureHelperContentHasher hasher;
    for (Bytes piece; size >= 0 && !(piece = readAll(descriptor, 64 * KiB)).empty(); size -= std::ssize(piece)) {
        hasher.add(piece);
    }
    return size == 0 ? std::optional(digestHexString(hasher.finish())) : std::nullopt;
} catch (const std::system_error&) {
    return std::nullopt;
}

CaptureHelperContentHasher::CaptureHelperContentHasher() : context_(EVP_MD_CTX_new()) {
    check(context_ && EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr));
}

CaptureHelperContentHasher& CaptureHelperContentHasher::add(ByteView bytes) {
    check(EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()));
    return *this;
}

Sha256Digest CaptureHelperContentHasher::finish() {
    Sha256Digest digest{};
    check(EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr));
    return digest;
}

void CaptureHelperContentHasher::release(evp_md_ctx_st* context) {
    EVP_MD_CTX_free(context);
}

}  // namespace vorrel
