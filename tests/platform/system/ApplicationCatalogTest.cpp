#include "platform/system/ApplicationCatalog.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {
namespace {

class ApplicationCatalogTest : public testing::Test {
protected:
    void install(const Path& name, const std::string& keys, const char* directory = "system") {
        const Path file = root / directory / "applications" / name;
        create_directories(file.parent_path());
        writeFileAtomically(file, "[Desktop Entry]\nType=Application\n" + keys);
    }

    TemporaryDirectory root;
    ApplicationCatalog catalog{{root / "user", root / "system"}};
};

TEST_F(ApplicationCatalogTest, IdentifiesAWindowByItsSurestHint) {
    install("org.example.Editor.desktop", "");
    install("browser.desktop", "StartupWMClass=Big-Browser");
    install("mail-app.desktop", "StartupWMClass=crx_mail");
    install("vendor/tool.desktop", "");
    const std::pair<ApplicationHints, std::string> cases[] = {
        {{"org.example.Editor", "browser", "Big-Browser"}, "org.example.Editor"},
        {{"", "main", "editor"}, "org.example.Editor"},
        {{"", "navigator", "big-browser"}, "browser"},
        {{"", "crx_mail", "Big-Browser"}, "mail-app"},
        {{"vendor-tool", "", ""}, "vendor-tool"},
        {{"not.installed", "x", "Unlisted"}, "Unlisted"},
        {{"not.installed", "", ""}, "not.installed"},
        {{"../applications/browser", "", "../applications/browser"}, "../applications/browser"},
    };
    for (const auto& [hints, identifier] : cases) {
        EXPECT_EQ(catalog.identify(hints).value().bundleIdentifier, identifier);
    }
    EXPECT_EQ(catalog.identify({}), std::nullopt);
}

TEST_F(ApplicationCatalogTest, PasswordManagersGetTheirBuiltInIdentifiersInstalledOrNot) {
    install("org.gnome.seahorse.Application.desktop", "Name=Passwords and Keys\nIcon=keys");
    const std::pair<const char*, const char*> cases[] = {
        {"KeePassXC", "org.keepassxc.keepassxc"},   {"Bitwarden", "com.bitwarden.desktop"},
        {"1Password", "com.agilebits.onepassword"}, {"Enpass", "in.sinew.Enpass-Desktop"},
        {"NordPass", "com.nordpass.macos"},         {"Proton Pass", "com.protonmail.pass.desktop"},
        {"Seahorse", "com.apple.keychainaccess"},   {"org.kde.kwalletmanager5", "com.apple.Passwords"},
    };
    for (const auto& [windowClass, identifier] : cases) {
        EXPECT_EQ(catalog.identify({.className = windowClass}).value().bundleIdentifier, identifier);
    }
    EXPECT_EQ(catalog.find("com.apple.keychainaccess").value().icon, "keys");
}

TEST_F(ApplicationCatalogTest, ReadsTheMainGroupInTheUsersLanguage) {
    ScopedEnvironment environment;
    environment.set("LC_ALL", "pt_BR.UTF-8");
    install("Term.desktop",
            "Name=Shell\nName[pt] = Uma\\sconcha\r\nName[pt_BR]=\xFF\nCategories=System;TerminalEmulator;\n"
            "[Desktop Action new]\nIcon=wrong\n");
    EXPECT_EQ(catalog.find("term"), (ApplicationIdentity{"Term", "Uma concha", "", true}));
}

TEST_F(ApplicationCatalogTest, NoticesNewEntriesAndLetsTheUsersMaskTheSystems) {
    install("one.desktop", "Name=System");
    install("two.desktop", "Name=System");
    ASSERT_EQ(mkfifo((root / "system/applications/pipe.desktop").c_str(), 0600), 0);
    EXPECT_EQ(catalog.find("one").value().name, "System");

    install("one.desktop", "Name=User", "user");
    install("two.desktop", "Hidden=true", "user");
    EXPECT_EQ(catalog.find("one").value().name, "User");
    EXPECT_EQ(catalog.find("two"), std::nullopt);
}

}  // namespace
}  // namespace vorrel
