// The words segment's display model: the loaded pages turned into rows, searched on the client.
import { localizePartOfSpeech } from '@/design';
import { upperCaseIn } from '@/services/localeTag';
import type { UserVocabulary } from '@/api/vocabulary';

/** One saved word as the list, the cards and the exports show it. */
export interface VocabularyRow {
  id: string;
  word: string;
  definition: string;
  pos: string;
  cefrLevel: string;
  context: string;
  formal: boolean;
  informal: boolean;
  emphasisSyllable?: string;
  language?: string;
  example?: string;
  sourcePlatform?: string;
  sourceTitle?: string;
  sourceHost?: string;
}

export const NO_VALUE = '\u2014';

type ContextLabel = (tag: string | null | undefined, language?: string) => string;

/** The flag may come as the string "true" from older saves. */
export function isInformal(value: unknown): boolean {
  return value === true || value === 'true';
}

export function toVocabularyRow(entry: UserVocabulary, contextLabel: ContextLabel, interfaceLanguage: string): VocabularyRow {
  const vocabulary = entry.vocabulary ?? {};
  const pos = localizePartOfSpeech(vocabulary.language, vocabulary.partOfSpeech);
  const row: VocabularyRow = {
    id: entry.id,
    word: vocabulary.lemma ?? '',
    definition: vocabulary.definition ?? '',
    pos: pos ? upperCaseIn(pos, vocabulary.language ?? interfaceLanguage) : NO_VALUE,
    cefrLevel: vocabulary.cefrLevel ? upperCaseIn(vocabulary.cefrLevel, interfaceLanguage) : NO_VALUE,
    context: vocabulary.context ? contextLabel(vocabulary.context, vocabulary.language) : '',
    formal: vocabulary.formal ?? false,
    informal: isInformal(vocabulary.informal),
  };
  if (vocabulary.stress != null) row.emphasisSyllable = vocabulary.stress;
  if (vocabulary.language != null) row.language = vocabulary.language;
  if (vocabulary.sourceText != null) row.example = vocabulary.sourceText;
  if (entry.sourcePlatform != null) row.sourcePlatform = entry.sourcePlatform;
  if (entry.sourceTitle != null) row.sourceTitle = entry.sourceTitle;
  if (entry.sourceHost != null) row.sourceHost = entry.sourceHost;
  return row;
}

/** The entries of all loaded pages in order, each id once (at its first place). */
export function uniqueEntries(pages: ReadonlyArray<{ data: readonly UserVocabulary[] }>): UserVocabulary[] {
  const seen = new Set<string>();
  const entries: UserVocabulary[] = [];
  for (const page of pages) {
    for (const entry of page.data) {
      if (seen.has(entry.id)) continue;
      seen.add(entry.id);
      entries.push(entry);
    }
  }
  return entries;
}

/** A search is active only with something besides blanks; matching still uses the text as typed. */
export function isSearchActive(search: string): boolean {
  return search.trim() !== '';
}

const searchTexts = new WeakMap<VocabularyRow, string>();

/** A row's lemma and definition, lower-cased once per row. */
function searchText(row: VocabularyRow): string {
  let text = searchTexts.get(row);
  if (text === undefined) {
    text = `${row.word} ${row.definition}`.toLowerCase();
    searchTexts.set(row, text);
  }
  return text;
}

/**
 * A list's search texts in one string, in its order and each after a separator, with where each
 * row's text starts: one pass of the engine's string search over the whole list is several times
 * faster than a search in each of 10,000 small strings scattered over the heap.
 */
interface SearchCorpus {
  text: string;
  starts: readonly number[];
}

/** Cannot be typed into the search field, so a match never runs from one row's text into the next. */
const ROW_SEPARATOR = '\u0000';

const searchCorpora = new WeakMap<readonly VocabularyRow[], SearchCorpus>();

function corpusOf(rows: readonly VocabularyRow[]): SearchCorpus {
  let corpus = searchCorpora.get(rows);
  if (!corpus) {
    const starts: number[] = [];
    let length = 0;
    const texts = rows.map((row) => {
      const text = searchText(row);
      starts.push(length);
      length += text.length + ROW_SEPARATOR.length;
      return text;
    });
    corpus = { text: texts.join(ROW_SEPARATOR), starts };
    searchCorpora.set(rows, corpus);
  }
  return corpus;
}

/** The place of the row whose text holds the corpus position `at`. */
function rowAt(starts: readonly number[], at: number): number {
  let low = 0;
  let high = starts.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if ((starts[middle] ?? 0) <= at) low = middle;
    else high = middle - 1;
  }
  return low;
}

/** The rows whose lemma and definition hold the search as typed (not trimmed), without case. */
export function searchRows(rows: readonly VocabularyRow[], search: string): readonly VocabularyRow[] {
  if (search === '') return rows;
  const needle = search.toLowerCase();
  if (needle.includes(ROW_SEPARATOR)) return rows.filter((row) => searchText(row).includes(needle));
  const { text, starts } = corpusOf(rows);
  const found: VocabularyRow[] = [];
  for (let at = text.indexOf(needle); at >= 0; ) {
    const place = rowAt(starts, at);
    const row = rows[place];
    if (row) found.push(row);
    // The next match is looked for from the next row's text on: a row is found once.
    const next = starts[place + 1];
    at = next === undefined ? -1 : text.indexOf(needle, next);
  }
  return found;
}

/**
 * A row builder that remembers each entry's row, so appending a page maps only its new
 * entries. A new builder is needed when the labels or the interface language change.
 */
export function createRowBuilder(contextLabel: ContextLabel, interfaceLanguage: string): (entry: UserVocabulary) => VocabularyRow {
  const built = new WeakMap<UserVocabulary, VocabularyRow>();
  return (entry) => {
    let row = built.get(entry);
    if (!row) {
      row = toVocabularyRow(entry, contextLabel, interfaceLanguage);
      built.set(entry, row);
      // Made with the row, a page at a time: the first search then finds every text made.
      searchText(row);
    }
    return row;
  };
}

export function buildVocabularyRows(
  pages: ReadonlyArray<{ data: readonly UserVocabulary[] }>,
  search: string,
  contextLabel: ContextLabel,
  interfaceLanguage: string,
): readonly VocabularyRow[] {
  return searchRows(uniqueEntries(pages).map(createRowBuilder(contextLabel, interfaceLanguage)), search);
}

export const CARD_TITLE_MAX = 16;

/** A card's title: words longer than 16 characters keep their first 15 and an ellipsis. */
export function cutWord(word: string, max: number = CARD_TITLE_MAX): string {
  const characters = [...word];
  return characters.length > max ? `${characters.slice(0, max - 1).join('')}\u2026` : word;
}

/** Where the stress mark lies in a shown word: its first case-insensitive occurrence, or none. */
export function stressSpan(word: string, stress: string | undefined): { start: number; end: number } | null {
  const mark = stress?.trim() ?? '';
  if (mark === '') return null;
  const start = word.toLowerCase().indexOf(mark.toLowerCase());
  return start < 0 ? null : { start, end: start + mark.length };
}

/** The collapsed meta line: part of speech, level and, with a context, "#" and the context. */
export function metaLine(row: VocabularyRow, posFallback: string): string {
  const parts = [row.pos === '' ? posFallback : row.pos, row.cefrLevel];
  if (row.context) parts.push(`#${row.context}`);
  return parts.join(' \u00b7 ');
}
