// SPDX-License-Identifier: GPL-3.0-or-later
// PackageImport: what the import takes from a deck package beyond its notes: its errors as
// the import's, the note problems, and the deck guessed by content.
#pragma once

#include "DeckPackage.h"
#include "WordImport.h"

ImportFileError PackageError(DeckPackageError error);
ImportProblem ProblemOf(DeckNoteProblem problem);
// Of the decks with the most notes, the one whose first notes hold the most Chinese.
qint64 GuessDeck(DeckPackage& package);
