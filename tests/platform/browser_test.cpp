/*
 * Checks which links may be opened and what happens to the others. The first test asks the static
 * rule directly; the second goes through OpenURL() on a headless browser, which records accepted
 * links in opened(), and a log capture that must exist before the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "platform/headless_browser.h"

using Platform::Browser;
using Platform::HeadlessBrowser;

// The scheme may be in any letter case, but something must follow it: a host for web links, an
// address for mail. An encoded space passes, while a raw space, newline or delete character
// refuses the link.
TEST(Browser, OnlyWebAndMailLinksOpen) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/Help?x=1#top", true},
      {"mailto:help@example.com?subject=Stickers", true},
      {"https://example.com/a%20b", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:example.com", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"intent://scan#Intent;end", false},
      {"example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nfile:///etc", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Browser::IsAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(Browser, RefusedLinksAreLoggedAndNeverLaunched) {
  Engine::Log::Capture log;
  HeadlessBrowser browser;
  EXPECT_TRUE(browser.OpenURL("https://example.com/privacy"));
  EXPECT_FALSE(browser.OpenURL("file:///home/me/.ssh/id_rsa"));
  EXPECT_FALSE(browser.OpenURL("https://x.test/\nforged log line"));
  EXPECT_TRUE(browser.OpenURL("mailto:help@example.com"));
  EXPECT_EQ(browser.opened(), (std::vector<std::string>{"https://example.com/privacy", "mailto:help@example.com"}));

  // The two refusals log one line each and the accepted links none. ASSERT stops here if lines are
  // missing, before lines()[1] is read.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.Contains("file:///home/me/.ssh/id_rsa"));
  // Remote text must not be able to add lines of its own to the log.
  EXPECT_EQ(log.lines()[1].text.find('\n'), std::string::npos);
  EXPECT_EQ(log.lines()[1].level, Engine::LogLevel::Warning);
}
