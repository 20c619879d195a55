#pragma once

#include "VerazAda/admission/SecretDetector.h"
#include "tests/support/Samples.h"

// Made-up credentials. They are assembled at run time so that no scanner takes this repository for a leak.
namespace vorrel {

inline std::string sampleAccessKey() {
    return "AKIA" + repeated("Q7", 8);
}

inline std::string sampleWebToken() {
    return "eyJ" + repeated("a", 6) + ".bbbb.cccc";
}

/// `keyword` is "BEGIN" or "END".
inline std::string keyMarker(const std::string& keyword, const std::string& qualifier = "") {
    return "-----" + keyword + " " + qualifier + "PRIVATE KEY-----";
}

/// A detector whose engine really fails, by overflowing its stack, on `overflowingText()`.
inline SecretDetector fragileDetector() {
    return SecretDetector({{SecretDetector::Reason::jwt, u"a", text::Regex("(((a))){2,}b")}});
}

inline std::string overflowingText() {
    return std::string(500'000, 'a');
}

}  // namespace vorrel
