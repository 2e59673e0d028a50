// SPDX-License-Identifier: GPL-3.0-or-later
// LookupRequests: the web addresses of the lookup, its query encoding, requests and page reading.
#pragma once

#include "WebFetch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

class ProgramContext;

// The four web endpoints; the first three are the lookup's web sources, in the combo's order.
enum class WebEndpoint { DictSite = 0, SearchDict = 1, PortalTranslator = 2, WebTranslator = 3 };

inline constexpr int WebEndpointCount = 4;

// The endpoints' base addresses and the web sources' display names, from config.ini [Lookup]
// (DictSite, SearchDict, PortalTranslator, WebTranslator; DictSiteName, SearchDictName,
// PortalTranslatorName).
class LookupSites {
public:
    LookupSites() = default;
    static LookupSites Read(const ProgramContext& context);

    // address: as written in the settings; blank leaves the endpoint not set up.
    void SetAddress(WebEndpoint endpoint, const QString& address);
    void SetName(WebEndpoint endpoint, const QString& name);

    // An http or https address without query, without a trailing "/"; empty when not set up.
    QString Base(WebEndpoint endpoint) const { return base_[Index(endpoint)]; }
    bool IsSetUp(WebEndpoint endpoint) const { return !Base(endpoint).isEmpty(); }
    // Why a non-blank address cannot be used; empty when it can, or when it is blank.
    QString Problem(WebEndpoint endpoint) const { return problem_[Index(endpoint)]; }
    // The display name of a web source; the built-in one when the settings give none.
    QString Name(WebEndpoint endpoint) const;

private:
    static int Index(WebEndpoint endpoint) { return static_cast<int>(endpoint); }

    std::array<QString, WebEndpointCount> base_;
    std::array<QString, WebEndpointCount> problem_;
    std::array<QString, WebEndpointCount> name_;
};

// An address from the settings checked for use: http or https with a host, no query or fragment;
// returned without a trailing "/". Empty when blank, or when unusable with the reason in *problem.
QString NormalizeWebAddress(const QString& address, QString* problem);

// The text as UTF-8, each byte percent-encoded except letters, digits and *@._-$!'(); a space
// becomes "+". Hex digits are upper case.
QByteArray QueryEncode(const QString& text);

// The requests of the four endpoints: GET of base + path and query, with the lookup's
// User-Agent and Accept headers. base: LookupSites::Base of the endpoint.
WebRequest DictSiteRequest(const QString& base, const QString& word);
WebRequest SearchDictRequest(const QString& base, const QString& word);
WebRequest PortalTranslatorRequest(const QString& base, const QString& word);
// settings: LookupSource inside a lookup, Keep in the translation window.
WebRequest WebTranslatorRequest(const QString& base, const QString& text, const QString& source,
                                const QString& target, ClientSettings settings);

// The path and query written after the base address (for a test, or a log line).
QByteArray RequestTarget(const QString& base, const WebRequest& request);

// The response body as text: GBK for the dictionary site, UTF-8 for the other endpoints.
QString DecodePage(const QByteArray& body, WebEndpoint endpoint);
