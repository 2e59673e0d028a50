#!/usr/bin/env python3
"""Makes hostile outside files and runs OutsideFilesBench on each, one case a line.

    bench/outside-files.py build/bench/OutsideFilesBench [WORK_FOLDER]

Each case prints the bench's own lines: what came out, the time and the peak memory.
"""
import hashlib
import json
import os
import sqlite3
import subprocess
import sys
import zipfile

bench = sys.argv[1]
work = sys.argv[2] if len(sys.argv) > 2 else "/tmp/outside-files"
os.makedirs(work, exist_ok=True)


def path(name):
    return os.path.join(work, name)


def fresh(name):
    p = path(name)
    if os.path.exists(p):
        os.remove(p)
    return p


def package(name, build):
    """A package whose collection build(connection) fills."""
    db = fresh(name + ".db")
    c = sqlite3.connect(db)
    build(c)
    c.commit()
    c.close()
    with zipfile.ZipFile(fresh(name), "w", zipfile.ZIP_DEFLATED) as z:
        z.write(db, "collection.anki2")
    return path(name)


def plain_tables(c, decks=None):
    c.execute("CREATE TABLE cards (id integer primary key, nid integer, did integer, odid integer)")
    c.execute("CREATE TABLE col (id integer primary key, models text, decks text)")
    c.execute("INSERT INTO col VALUES (1, '{}', ?)",
              (json.dumps(decks or {"1": {"name": "D"}}),))


def generated(c):
    # The note's flds computed by printf from n; the schema is written after the rows, the way
    # a hostile file is made, so that the 2,000,000,000 characters are never made here.
    c.execute("CREATE TABLE notes (id integer primary key, n integer)")
    c.execute("INSERT INTO notes VALUES (1, 2000000000)")
    plain_tables(c)
    c.execute("INSERT INTO cards VALUES (1, 1, 1, 0)")
    c.execute("PRAGMA writable_schema = ON")
    c.execute("UPDATE sqlite_master SET sql = 'CREATE TABLE notes (id integer primary key, "
              "n integer, flds text GENERATED ALWAYS AS (printf(''%.*c'', n, ''x'')) VIRTUAL)' "
              "WHERE name = 'notes'")


def endless(c):
    c.execute("CREATE TABLE notes (id integer primary key, flds text)")
    c.execute("CREATE TABLE cards (id integer primary key, nid integer, did integer, odid integer)")
    c.execute("CREATE VIEW col AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r)"
              " SELECT '{}' AS models, '{}' AS decks FROM r WHERE i < 0")


def many_decks(c):
    c.execute("CREATE TABLE notes (id integer primary key, mid integer, flds text)")
    decks = {str(i): {"name": "Deck %d" % i} for i in range(1, 30001)}
    plain_tables(c, decks)
    c.executemany("INSERT INTO notes VALUES (?, 1, ?)",
                  [(i, "\u4f60\u597d\x1fni3 hao3\x1fhello %d" % i) for i in range(1, 30001)])
    c.executemany("INSERT INTO cards VALUES (?, ?, ?, 0)", [(i, i, i) for i in range(1, 30001)])


def text_bomb(name):
    """A zstd package whose 400 notes of 1 MB each pack into a few kilobytes."""
    db = fresh(name + ".db")
    c = sqlite3.connect(db)
    c.execute("CREATE TABLE notes (id integer primary key, mid integer, flds text)")
    plain_tables(c)
    meaning = "x" * 1000000
    c.executemany("INSERT INTO notes VALUES (?, 1, ?)",
                  [(i, "\u4f60\u597d\x1fni3 hao3\x1f" + meaning) for i in range(1, 401)])
    c.executemany("INSERT INTO cards VALUES (?, ?, 1, 0)", [(i, i) for i in range(1, 401)])
    c.commit()
    c.close()
    subprocess.run(["zstd", "-q", "-f", "-19", db, "-o", db + ".zst"], check=True)
    with zipfile.ZipFile(fresh(name), "w", zipfile.ZIP_STORED) as z:
        z.write(db + ".zst", "collection.anki21b")
        z.writestr("collection.anki2", b"placeholder")
    return path(name)


def progress_file(name, damage):
    p = fresh(name)
    for suffix in ("-wal", "-shm"):
        if os.path.exists(p + suffix):
            os.remove(p + suffix)
    c = sqlite3.connect(p)
    c.execute("CREATE TABLE review_log (vocabulary TEXT NOT NULL, word TEXT NOT NULL, rating "
              "INTEGER NOT NULL CHECK (rating BETWEEN 1 AND 4), reviewed_at INTEGER NOT NULL, "
              "state INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (vocabulary, word, reviewed_at)) "
              "WITHOUT ROWID")
    c.execute("CREATE TABLE cards (vocabulary TEXT NOT NULL, word TEXT NOT NULL, state INTEGER "
              "NOT NULL, step INTEGER NOT NULL DEFAULT 0, due INTEGER NOT NULL, stability REAL NOT "
              "NULL, difficulty REAL NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL, "
              "last_review INTEGER NOT NULL, first_review INTEGER NOT NULL, PRIMARY KEY "
              "(vocabulary, word)) WITHOUT ROWID")
    c.execute("CREATE INDEX cards_due ON cards (vocabulary, due)")
    c.executemany("INSERT INTO review_log VALUES ('v', ?, 3, ?, 0)",
                  [("word %d" % i, 1704000000000 + i) for i in range(50000)])
    c.executemany("INSERT INTO cards VALUES ('v', ?, 1, 1, ?, 2.3, 2.1, 1, 0, ?, ?)",
                  [("word %d" % i, 1704000600000 + i, 1704000000000 + i, 1704000000000 + i)
                   for i in range(50000)])
    c.execute("PRAGMA user_version = 1")
    c.commit()
    c.close()
    if damage:
        with open(p, "r+b") as f:  # one page in the middle overwritten
            f.seek(40 * 4096)
            f.write(b"x" * 4096)
    return p


def text(name, data):
    with open(fresh(name), "wb") as f:
        f.write(data)
    return path(name)


def run(title, case, file):
    print("== " + title, flush=True)
    subprocess.run([bench, case, file], check=False)


run("deck: flds generated by printf (%d bytes)" % os.path.getsize(package("gen.apkg", generated)),
    "deck", path("gen.apkg"))
run("deck: col a view over an endless recursive query", "deck", package("endless.apkg", endless))
run("deck: 30,000 decks", "deck", package("decks.apkg", many_decks))
bomb = text_bomb("bomb.apkg")
run("deck: 400 notes of 1 MB in a %d-byte zstd package" % os.path.getsize(bomb), "deck", bomb)
fifo = path("held.tsv")
if os.path.exists(fifo):
    os.remove(fifo)
os.mkfifo(fifo)
run("close during a sample held on a latch (released after 3 s)", "close-sample", fifo)
run("progress: a valid file of 50,000 cards", "progress", progress_file("good.sqlite", False))
run("progress: one page overwritten", "progress", progress_file("damaged.sqlite", True))
head = b"vocabulary,word,rating,reviewed_at\n"
run("review: reviewed_at = INT64_MAX", "review",
    text("max.csv", head + b"v,a,3,9223372036854775807\n"))
run("review: the year 3000", "review", text("y3000.csv", head + b"v,a,3,32503680000000\n"))
run("review: 1999", "review", text("y1999.csv", head + b"v,a,3,915148800000\n"))
run("review: a conflicting rating in one millisecond", "review",
    text("conflict.csv", head + b"v,a,3,1704000000000\nv,a,1,1704000000000\n"))
run("review: 1,000,000 rows", "review",
    text("million.csv", head + b"".join(b"v,w%d,3,%d\n" % (i % 5000, 1704000000000 + i)
                                        for i in range(1000000))))
entry = "\u94f6\u884c\tyi\u0301n ha\u0301ng\tbank %d"
run("word list: 1,000 entries, CR line ends", "wordlist",
    text("cr.tsv", "".join((entry % i) + "\r" for i in range(1000)).encode()))
run("word list: 30 entries, every third line ending in CR alone", "wordlist",
    text("mixed.tsv", "".join((entry % i) + ("\r" if i % 3 == 0 else "\n")
                              for i in range(30)).encode()))
folder = path("config-dir")
os.makedirs(path("config-dir/config.ini"), exist_ok=True)
run("config.ini a folder", "ini", path("config-dir/config.ini"))
run("config.ini of 100 MB (2.1 M unknown keys)", "ini",
    text("big.ini", b"[App]\r\nLangId=fr\r\n[Junk]\r\n" +
         b"".join(b"k%07d=%040d\r\n" % (i, i) for i in range(2100000))))
lock_folder = path("locks")
os.makedirs(lock_folder, exist_ok=True)
# The lock file's name: "lingtide-" and the first 32 hex digits of the name's SHA-256.
lock_file = os.path.join(lock_folder, "lingtide-%s.lock"
                         % hashlib.sha256(b"LINGTIDE bench").hexdigest()[:32])
for leftover in ("empty", "symlink"):
    for name in os.listdir(lock_folder):
        os.remove(os.path.join(lock_folder, name))
    if leftover == "empty":
        open(lock_file, "w").close()
    else:
        os.symlink(path("nowhere"), lock_file)
    run("lock: a leftover %s lock file" % leftover, "lock", lock_folder)
