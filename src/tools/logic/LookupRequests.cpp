// SPDX-License-Identifier: GPL-3.0-or-later
// LookupRequests: settings of the web endpoints, query encoding, requests and page reading.
#include "LookupRequests.h"

#include "ProgramContext.h"
#include "Settings.h"
#include "TextEncoding.h"
#include "TextTools.h"

#include <cstring>

namespace {

// The three tables are indexed by WebEndpoint and must keep its order. A new endpoint needs an
// entry in each: a missing one would be a null pointer that LookupSites::Read dereferences.
const TextSetting* const AddressKeys[WebEndpointCount] = {
    &Settings::DictSite, &Settings::SearchDict, &Settings::PortalTranslator,
    &Settings::WebTranslator};
const TextSetting* const NameKeys[WebEndpointCount] = {
    &Settings::DictSiteName, &Settings::SearchDictName, &Settings::PortalTranslatorName,
    &Settings::WebTranslatorName};
const char* const BuiltInNames[WebEndpointCount] = {"Dictionary site", "Search dictionary",
                                                    "Portal translator", "Web translator"};

// The web pages were written for this browser; some answer other agents with other pages.
constexpr char UserAgent[] = "MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727";
constexpr char Accept[] = "text/html, */*";

// Joins base and target as bytes, so the target must already be percent-encoded and begin with
// "/".
WebRequest PageRequest(const QString& base, const QByteArray& target, ClientSettings settings) {
    WebRequest request;
    // Strict parsing keeps the encoded bytes as they are (only %7E comes out as "~").
    request.Url = QUrl::fromEncoded(base.toUtf8() + target, QUrl::StrictMode);
    request.Headers = {{QByteArrayLiteral("User-Agent"), QByteArray(UserAgent)},
                       {QByteArrayLiteral("Accept"), QByteArray(Accept)}};
    request.Settings = settings;
    return request;
}

} // namespace

// Only web addresses: a file: or data: address must not be read instead.
QString NormalizeWebAddress(const QString& address, QString* problem) {
    QString ignored;
    // Gives the rest of the function a valid target when the caller does not want the reason.
    if (!problem)
        problem = &ignored;
    problem->clear();
    QString text = Trimmed(address);
    if (text.isEmpty())
        return QString();
    // Removes repeated slashes too. The request functions add paths that begin with "/", so one
    // left here would be doubled.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address without a scheme, such as "example.org", has an empty scheme and is refused here.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        *problem = QStringLiteral("\"%1\" is not an http or https address.").arg(address);
        return QString();
    }
    // Paths are appended to the end of the base; after "?" or "#" they would become part of the
    // query or fragment.
    if (url.hasQuery() || url.hasFragment()) {
        *problem = QStringLiteral("\"%1\" must not have a query or fragment.").arg(address);
        return QString();
    }
    // Returned in encoded form, since PageRequest parses it as encoded text and RequestTarget
    // compares it with an encoded address.
    return QString::fromUtf8(url.toEncoded());
}

LookupSites LookupSites::Read(const ProgramContext& context) {
    LookupSites sites;
    for (int i = 0; i < WebEndpointCount; ++i) {
        const auto endpoint = static_cast<WebEndpoint>(i);
        sites.SetAddress(endpoint, ReadSettingText(context, *AddressKeys[i]));
        sites.SetName(endpoint, ReadSettingText(context, *NameKeys[i]));
    }
    return sites;
}

void LookupSites::SetAddress(WebEndpoint endpoint, const QString& address) {
    QString problem;
    // Both results are replaced together, so a good address clears an earlier problem, and an
    // unusable one leaves the endpoint not set up.
    base_[Index(endpoint)] = NormalizeWebAddress(address, &problem);
    problem_[Index(endpoint)] = problem;
}

void LookupSites::SetName(WebEndpoint endpoint, const QString& name) {
    // Trimming turns a name of blanks into an empty one, for which Name gives the built-in name.
    name_[Index(endpoint)] = Trimmed(name);
}

QString LookupSites::Name(WebEndpoint endpoint) const {
    const QString& name = name_[Index(endpoint)];
    return name.isEmpty() ? QLatin1String(BuiltInNames[Index(endpoint)]) : name;
}

QByteArray QueryEncode(const QString& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray out;
    // The worst case is three characters for each byte, so the buffer need not grow.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The test for 0 is needed because strchr also finds the terminating zero of its string,
        // which would let a zero byte through unencoded.
        const bool passes = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                            (b >= '0' && b <= '9') || (b != 0 && std::strchr("*@._-$!'()", b));
        if (passes) {
            out += c;
        } else if (b == ' ') {
            // A "+" in the text itself becomes %2B, so the two stay distinct.
            out += '+';
        } else {
            out += '%';
            // The high four bits come first: 中 is E4 B8 AD in UTF-8 and becomes %E4%B8%AD.
            out += Hex[b >> 4];
            out += Hex[b & 0x0F];
        }
    }
    return out;
}

WebRequest DictSiteRequest(const QString& base, const QString& word) {
    // The word is a path segment here, not a query value; a "/" inside it is encoded as %2F and
    // does not split the path.
    WebRequest request = PageRequest(base, '/' + QueryEncode(word), ClientSettings::LookupSource);
    request.Limits = LookupPageLimits;
    return request;
}

WebRequest SearchDictRequest(const QString& base, const QString& word) {
    // The language pair is written already encoded, %7C being "|", because PageRequest encodes
    // nothing itself.
    WebRequest request = PageRequest(
        base, "/dictionary?langpair=zh-CN%7Cen&q=" + QueryEncode(word) + "&hl=zh-CN&aq=f",
        ClientSettings::LookupSource);
    request.Limits = LookupPageLimits;
    return request;
}

WebRequest PortalTranslatorRequest(const QString& base, const QString& word) {
    WebRequest request =
        PageRequest(base, "/translate_txt?ei=UTF-8&fr=&lp=zh_en&trtext=" + QueryEncode(word),
                    ClientSettings::LookupSource);
    request.Limits = LookupPageLimits;
    return request;
}

// Unlike the three requests above, this one sets no Limits and leaves them at the WebRequest
// default; the client settings come from the caller.
WebRequest WebTranslatorRequest(const QString& base, const QString& text, const QString& source,
                                const QString& target, ClientSettings settings) {
    // The codes are encoded as well: the usual ones ("zh-CN", "de") come out unchanged, and a
    // damaged setting cannot add query keys of its own.
    return PageRequest(base,
                       "/translate_t?text=" + QueryEncode(text) + "&sl=" + QueryEncode(source) +
                           "&tl=" + QueryEncode(target) + '#',
                       settings);
}

QByteArray RequestTarget(const QString& base, const WebRequest& request) {
    const QByteArray full = request.Url.toEncoded();
    const QByteArray prefix = base.toUtf8();
    // With a base that is not the start of the address, the whole address is returned instead.
    return full.startsWith(prefix) ? full.mid(prefix.size()) : full;
}

QString DecodePage(const QByteArray& body, WebEndpoint endpoint) {
    if (endpoint == WebEndpoint::DictSite)
        return TextEncoding("windows-936").Decode(body);
    // Invalid UTF-8 does not fail: fromUtf8 puts replacement characters in its place.
    return QString::fromUtf8(body);
}
