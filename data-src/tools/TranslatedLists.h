// SPDX-License-Identifier: GPL-3.0-or-later
// TranslatedLists: HskToTsv --translated, the HSK lists with the meanings of another language.
#pragma once

// argv: DICTIONARY OUTDIR, then pairs LIST.tsv NAME; writes OUTDIR/NAME.tsv (qvl make's lines)
// for each and OUTDIR/lists.tsv ("name TAB entries TAB translated"). 0 on success.
int TranslatedListsMain(int argc, char* argv[]);
