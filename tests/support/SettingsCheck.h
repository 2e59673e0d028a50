// SPDX-License-Identifier: GPL-3.0-or-later
// SettingsCheck: fails every test whose code read or wrote a key of config.ini that the
// settings table does not hold; both test entries install it.
#pragma once

#include <gtest/gtest.h>

class UnknownSettingsCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

// Appends the check to GoogleTest's listeners (its end events run before the printer's).
void InstallSettingsCheck();
