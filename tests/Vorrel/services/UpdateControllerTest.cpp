#include "Vorrel/services/UpdateController.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QMessageBox>
#include <QSslConfiguration>

#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "base/Strings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using enum UpdateReport::Outcome;
using testing::HasSubstr;

std::string base64(const Bytes& bytes) {
    return QByteArray::fromStdString(bytes).toBase64().toStdString();
}

TEST(UpdateConfiguration, NeedsAnHttpsFeedAndAKeyOf32Bytes) {
    const std::string feed = "https://vorrel.example/feed";
    const std::string key = base64(Bytes(32, 'k'));
    EXPECT_TRUE(UpdateConfiguration::parse(feed, key));
    for (const char* address : {"", "http://vorrel.example/", "HTTPS://vorrel.example/", "https://", "https://a b/"}) {
        EXPECT_FALSE(UpdateConfiguration::parse(address, key)) << address;
    }
    for (const auto& text :
         {std::string(), base64(Bytes(31, 'k')), base64(Bytes(33, 'k')), key + "\n", key.substr(0, 43)}) {
        EXPECT_FALSE(UpdateConfiguration::parse(feed, text)) << text;
    }
}

TEST(UpdateController, LoadsNoTlsUntilAConfiguredCheckStarts) {
    UpdateController unconfigured(std::nullopt, [](const auto&) { FAIL(); });
    unconfigured.checkForUpdates();
    EXPECT_FALSE(unconfigured.isConfigured() || unconfigured.canCheckForUpdates());

    UpdateController controller(UpdateConfiguration::parse("https://127.0.0.1:1/", base64(Bytes(32, 'k'))));
    EXPECT_TRUE(controller.canCheckForUpdates());
    QCoreApplication::processEvents();
    EXPECT_THAT(readFile("/proc/self/maps"), testing::Not(HasSubstr("libssl")));

    controller.checkForUpdates();
    ASSERT_TRUE(runUntil([] { return !QApplication::topLevelWidgets().empty(); }));
    EXPECT_THAT(readFile("/proc/self/maps"), HasSubstr("libssl"));
    const std::unique_ptr<QMessageBox> alert(qobject_cast<QMessageBox*>(QApplication::topLevelWidgets().front()));
    EXPECT_THAT(toUtf8(alert->text()), HasSubstr("could not check for updates"));
}

/// OpenSSL's command line is both the publisher and the web server.
struct UpdateFeed : testing::Test {
    UpdateFeed() {
        openssl(
            "req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout tls.key -out tls.pem "
            "-subj /CN=feed -addext subjectAltName=IP:127.0.0.1");
        openssl("genpkey -algorithm ed25519 -out publisher");
        openssl("genpkey -algorithm ed25519 -out forger");
        server.emplace(command("s_server -HTTP -accept 127.0.0.1:0 -key tls.key -cert tls.pem"));
        waitOrThrow("the server", [&] { return server->output().find("ACCEPT") != Bytes::npos; });
        const Bytes port(strip(split(server->output(), ':').back()));
        const Bytes key = openssl("pkey -in publisher -pubout -outform DER");
        controller.emplace(
            UpdateConfiguration::parse("https://127.0.0.1:" + port + "/feed", base64(key.substr(key.size() - 32))),
            [this](const UpdateReport& report) { reports.push_back(report); });
    }

    CommandLine command(std::string_view arguments) const {
        CommandLine words{"env", "-C", folder.path(), "openssl"};
        for (const std::string_view word : split(arguments, ' ')) words.emplace_back(word);
        return words;
    }
    Bytes openssl(const std::string& arguments) const { return outputOf(command(arguments)).value(); }

    std::string signatureLine(const std::string& release, const std::string& signer = "publisher") const {
        writeFileAtomically(folder / "release", release);
        return base64(openssl("pkeyutl -sign -rawin -in release -inkey " + signer)) + "\n";
    }
    std::string signedFeed(const std::string& release) const { return signatureLine(release) + release; }

    void trustTheServer() const {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(toQString((folder / "tls.pem").native()));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    UpdateReport check(const std::string& feed) {
        writeFileAtomically(folder / "feed",
                            "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(feed.size()) + "\r\n\r\n" + feed);
        reports.clear();
        controller->checkForUpdates();
        EXPECT_FALSE(controller->canCheckForUpdates());
        controller->checkForUpdates();
        EXPECT_TRUE(runUntil([&] { return controller->canCheckForUpdates(); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(controller->children().empty());
        EXPECT_EQ(reports.size(), 1U);
        return reports.at(0);
    }

    TemporaryDirectory folder;
    std::optional<ChildProcess> server;
    std::vector<UpdateReport> reports;
    std::optional<UpdateController> controller;
    const std::string newer = R"({"version": "100.2"})";
};

TEST_F(UpdateFeed, ASignedFeedSaysWhetherThereIsANewerVersion) {
    trustTheServer();
    EXPECT_EQ(check(signedFeed(newer)), (UpdateReport{available, "100.2"}));
    EXPECT_EQ(check(signedFeed(R"({"version": ")" + std::string(BuildInfo::version) + ".0\"}")).outcome, upToDate);
    EXPECT_EQ(check(signedFeed(R"({"version": "0.10"})")).outcome, upToDate);
}

TEST_F(UpdateFeed, AnythingElseIsRefused) {
    EXPECT_EQ(check(signedFeed(newer)).outcome, unreachable) << "the certificate is unknown";
    trustTheServer();
    for (const std::string& feed : {signatureLine(newer, "forger") + newer, signatureLine("{}") + newer, newer,
                                    "\n" + newer, signedFeed("[]"), signedFeed(R"({"version": "soon"})")}) {
        EXPECT_EQ(check(feed).outcome, untrusted) << feed;
    }
    EXPECT_EQ(check(signedFeed(newer + repeated(" ", 4 * MiB))).outcome, unreachable);
}

}  // namespace
}  // namespace vorrel
