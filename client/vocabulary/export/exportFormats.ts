// The collection's export files: comma-separated values, flash-card text, JSON and the
// printable review page, each built from the rows in the order of the list on screen.
import { fixedMarkup, html, type HtmlFragment } from '@/services/html';
import { plainText } from '@/services/plainText';
import type { VocabularyRow } from '../rows';

export type ExportFormat = 'pdf' | 'csv' | 'anki' | 'json';
export type TextExportFormat = Exclude<ExportFormat, 'pdf'>;

export interface ExportOption {
  key: ExportFormat;
  icon: string;
  labelKey: string;
  descriptionKey: string;
}

export const EXPORT_OPTIONS: readonly ExportOption[] = [
  { key: 'pdf', icon: 'file-pdf', labelKey: 'export.option.pdf.label', descriptionKey: 'export.option.pdf.description' },
  { key: 'csv', icon: 'file-csv', labelKey: 'export.option.csv.label', descriptionKey: 'export.option.csv.description' },
  { key: 'anki', icon: 'clone', labelKey: 'export.option.anki.label', descriptionKey: 'export.option.anki.description' },
  { key: 'json', icon: 'file-code', labelKey: 'export.option.json.label', descriptionKey: 'export.option.json.description' },
];

export const EXPORT_FILE_TYPES: Readonly<Record<TextExportFormat, { extension: string; contentType: string }>> = {
  csv: { extension: 'csv', contentType: 'text/csv' },
  anki: { extension: 'txt', contentType: 'text/plain' },
  json: { extension: 'json', contentType: 'application/json' },
};

export function exportFileName(format: TextExportFormat, now: number = Date.now()): string {
  return `quillo-export-${now}.${EXPORT_FILE_TYPES[format].extension}`;
}

const CSV_HEADER = ['Word', 'Definition', 'Context', 'CEFR Level', 'Example'];
/**
 * A spreadsheet runs a cell as a formula when it begins with one of these, also behind blanks
 * (spaces, tabs, no-break and other wide spaces, which spreadsheets skip) and in their
 * full-width forms; a cell that begins with a tab or a carriage return is treated alike.
 */
const FORMULA_START = /^(?:[\t\r]|[\s\u00A0\u2007\u202F\uFEFF]*[=+\-@\uFF1D\uFF0B\uFF0D\uFF20])/u;
const CSV_QUOTE_NEEDED = /[",\n\r]/;

/**
 * One CSV field (RFC 4180) of any value, written as its text. A field that could start a
 * formula is quoted with an apostrophe in front, so a spreadsheet shows it as text instead of
 * running it.
 */
export function csvField(value: unknown): string {
  const text = plainText(value);
  if (FORMULA_START.test(text)) return `"'${text.replace(/"/g, '""')}"`;
  if (CSV_QUOTE_NEEDED.test(text)) return `"${text.replace(/"/g, '""')}"`;
  return text;
}

export function buildCsv(rows: readonly VocabularyRow[]): string {
  const lines = [CSV_HEADER, ...rows.map((row) => [row.word, row.definition, row.context, row.cefrLevel, row.example ?? ''])];
  return lines.map((fields) => fields.map(csvField).join(',')).join('\n');
}

/** Keeps one flash card on one line: every line break and tab becomes a single space. */
export function flashCardField(value: unknown): string {
  return plainText(value).replace(/\r\n|\r|\n|\t/g, ' ');
}

export function buildFlashCards(rows: readonly VocabularyRow[]): string {
  return rows
    .map((row) => {
      const back = row.example ? `${plainText(row.definition)} — ${plainText(row.example)}` : row.definition;
      return `${flashCardField(row.word)}\t${flashCardField(back)}`;
    })
    .join('\n');
}

const JSON_FIELDS = [
  'id',
  'word',
  'definition',
  'pos',
  'cefrLevel',
  'context',
  'formal',
  'informal',
  'emphasisSyllable',
  'language',
  'example',
  'sourcePlatform',
  'sourceTitle',
  'sourceHost',
] as const satisfies ReadonlyArray<keyof VocabularyRow>;

/** The rows as a JSON array with their fields in a fixed order; fields a row lacks are left out. */
export function buildJson(rows: readonly VocabularyRow[]): string {
  const ordered = rows.map((row) => {
    const record: Record<string, unknown> = {};
    for (const field of JSON_FIELDS) if (row[field] !== undefined) record[field] = row[field];
    return record;
  });
  return JSON.stringify(ordered, null, 2);
}

export function buildTextExport(format: TextExportFormat, rows: readonly VocabularyRow[]): string {
  if (format === 'csv') return buildCsv(rows);
  if (format === 'anki') return buildFlashCards(rows);
  return buildJson(rows);
}

const REVIEW_PAGE_STYLE = fixedMarkup`body { font-family: -apple-system, Helvetica, Arial, sans-serif; color: #1a1a1a; padding: 32px; }
h1 { font-size: 22px; margin-bottom: 4px; }
.subtitle { color: #666; font-size: 12px; margin-bottom: 24px; }
.entry { padding: 14px 0; border-bottom: 1px solid #ddd; }
.entry h2 { font-size: 16px; margin: 0 0 6px; }
.level { font-size: 11px; font-weight: 700; color: #fff; background: #9E2A2B; border-radius: 4px; padding: 2px 6px; margin-left: 8px; }
.definition { font-size: 13px; margin: 0 0 4px; }
.example { font-size: 12px; font-style: italic; color: #444; margin: 0 0 4px; }
.context { font-size: 11px; text-transform: uppercase; letter-spacing: 0.5px; color: #888; margin: 0; }`;

function reviewEntry(row: VocabularyRow): HtmlFragment {
  const example = row.example ? html`<p class="example">\u201c${row.example}\u201d</p>` : '';
  return html`<section class="entry"><h2>${row.word} <span class="level">${row.cefrLevel}</span></h2><p class="definition">${row.definition}</p>${example}<p class="context">${row.context}</p></section>
`;
}

/** The printable review page: one self-contained document, every value in it escaped by the builder. */
export function buildReviewPage(rows: readonly VocabularyRow[], today: Date = new Date()): HtmlFragment {
  const count = `${rows.length} word${rows.length === 1 ? '' : 's'}`;
  const subtitle = `${count} - Exported ${today.toLocaleDateString()}`;
  return html`<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Vocabulary Review</title>
<style>${REVIEW_PAGE_STYLE}</style></head><body>
<h1>Vocabulary Review</h1>
<p class="subtitle">${subtitle}</p>
${rows.map(reviewEntry)}</body></html>`;
}
