#include "capture_helper_protocol/CaptureHelperContentHasher.h"

#include <dlfcn.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/Files.h"

namespace vorrel {
namespace {

/// libcrypto takes longer to load and relocate than the capture helper takes for a whole text copy, which is never
/// hashed; so it is loaded on first use, and for good. Where it is linked in already, that costs nothing.
struct Crypto {
    template <typename Function>
    Function* find(const char* name) const {
        void* function = library ? dlsym(library, name) : nullptr;
        if (!function) throw std::runtime_error(std::string("SHA-256 is unavailable: ") + dlerror());
        return reinterpret_cast<Function*>(function);
    }

    void* library = dlopen(("libcrypto.so." + std::to_string(OPENSSL_SHLIB_VERSION)).c_str(), RTLD_NOW | RTLD_LOCAL);
    decltype(&EVP_sha256) sha256 = find<decltype(EVP_sha256)>("EVP_sha256");
    decltype(&EVP_MD_CTX_new) newContext = find<decltype(EVP_MD_CTX_new)>("EVP_MD_CTX_new");
    decltype(&EVP_MD_CTX_free) freeContext = find<decltype(EVP_MD_CTX_free)>("EVP_MD_CTX_free");
    decltype(&EVP_DigestInit_ex) initialize = find<decltype(EVP_DigestInit_ex)>("EVP_DigestInit_ex");
    decltype(&EVP_DigestUpdate) update = find<decltype(EVP_DigestUpdate)>("EVP_DigestUpdate");
    decltype(&EVP_DigestFinal_ex) finish = find<decltype(EVP_DigestFinal_ex)>("EVP_DigestFinal_ex");
};

const Crypto& crypto() {
    static const Crypto loaded;
    return loaded;
}

/// Once loaded, hashing only fails for want of memory.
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

CaptureHelperContentHasher::CaptureHelperContentHasher() : context_(crypto().newContext()) {
    check(context_ && crypto().initialize(context_.get(), crypto().sha256(), nullptr));
}

CaptureHelperContentHasher& CaptureHelperContentHasher::add(ByteView bytes) {
    check(crypto().update(context_.get(), bytes.data(), bytes.size()));
    return *this;
}

Sha256Digest CaptureHelperContentHasher::finish() {
    Sha256Digest digest{};
    check(crypto().finish(context_.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr));
    return digest;
}

void CaptureHelperContentHasher::release(evp_md_ctx_st* context) {
    crypto().freeContext(context);
}

}  // namespace vorrel
