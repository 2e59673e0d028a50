// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the lookup on any page a web source may send. Each source is asked for a word
// and answered with the input (the dictionary site in GBK, the others in UTF-8), through the
// same logic the lookup window runs, translation into German included.
//
// Input: a byte choosing the source and the answer's status, then the page.
#include "DictionaryLookup.h"
#include "FuzzSupport.h"
#include "LookupScrapers.h"
#include "TextTranslator.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray page(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const bool ok = (data[0] & 0x10) == 0;
    const WebFetch fetch = [&](const WebRequest&) {
        WebResponse response;
        response.Ok = ok;
        response.Status = ok ? 200 : 500;
        response.Body = page;
        if (!ok)
            response.Error = QStringLiteral("Internal Server Error");
        return response;
    };
    LookupSites sites;
    for (int endpoint = 0; endpoint < WebEndpointCount; ++endpoint)
        sites.SetAddress(static_cast<WebEndpoint>(endpoint), QStringLiteral("http://127.0.0.1:9/"));
    WebPageTranslator translator(sites.Base(WebEndpoint::WebTranslator), fetch,
                                 ClientSettings::LookupSource);
    const bool german = (data[0] & 0x20) != 0;
    DictionaryLookup lookup(sites, german ? QStringLiteral("de") : QStringLiteral("en"), fetch,
                            &translator, nullptr);
    const auto source = static_cast<LookupSource>(data[0] % 3);
    const LookupResult result = lookup.Lookup(QStringLiteral("银行"), source);
    FUZZ_CHECK(result.Status != LookupResult::Outcome::Busy);
    FUZZ_CHECK(!lookup.Busy());
    FUZZ_CHECK(ok || result.Status == LookupResult::Outcome::Failed);

    // The scrapers and clean-ups on their own, from any line the examples may start after.
    const QStringList lines = QString::fromUtf8(page).split(u'\n');
    ScrapeDictSiteExamples(lines, static_cast<int>(data[0]) - 2);
    CleanArticleTranslation(CleanExampleTranslation(QString::fromUtf8(page)));
    return 0;
}
