// SPDX-License-Identifier: GPL-3.0-or-later
// BarServices: the platform services the bar works through, handed in by the program's entry.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class ActiveWindowTitles;
class DesktopDrawing;
class DesktopShell;
class Dialogs;
class HttpClient;
class SoundFilePlayer;
class SpeechEngine;
struct DesktopPlacement;

// Non-owning: the entry (or a test) keeps every service alive for as long as the bar lives.
// Dialog and Shell are required; without Speech the bar plays silently, without Sounds every
// entry is synthesised, even one with a recording; without Titles the
// Secret display writes nothing, without CreateScreenCanvas nothing is drawn on the desktop,
// and without Http the bar makes its own client for the update check.
struct BarServices {
    SpeechEngine* Speech = nullptr;
    ActiveWindowTitles* Titles = nullptr;
    Dialogs* Dialog = nullptr;
    DesktopShell* Shell = nullptr;
    // The canvas draws where the placement says; it lives as long as the bar.
    std::function<std::unique_ptr<DesktopDrawing>(const DesktopPlacement&)> CreateScreenCanvas;
    HttpClient* Http = nullptr;
    SoundFilePlayer* Sounds = nullptr;
    // The tool tip's example sentence of a word, in traditional characters or not, with its
    // translation and attribution; empty when there is none, or without this service.
    std::function<QString(const QString& word, bool traditional)> ExampleOf;
};
