// The search of pipes by street name: the pipes whose street matches a
// name get the distribution mark, every other pipe loses it.
#pragma once

// Compares every pipe's STRASSE with pattern, both upper-cased (OEM
// umlauts taken as their Windows letters): with
// wildcard by glob matching ("*", "?"), else by equality. Marks the
// matching pipes and unmarks the others; the number of matching pipes,
// 0 when the pipe table has no STRASSE column. distinctOut (when given)
// receives the number of distinct street names among the matches.
int MarkPipesOfStreet(const char* pattern, int wildcard, int* distinctOut);
