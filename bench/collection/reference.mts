// Prints the reference page (reference.html) filled with the same 10,000 words that the
// stand-in gives `collector@quillo.test`: lemma, stress, definition and an English meta line.
// usage: tsx bench/collection/reference.mts > reference-filled.html
import { readFileSync } from 'node:fs';
import { buildCollection } from '../../dev-service/src/fixtures/collection.ts';

const WORDS = 10_000;
const rows = buildCollection('bench', WORDS).map(({ vocabulary: v }) => ({
  lemma: v.lemma ?? '',
  stress: v.stress ?? '',
  definition: v.definition ?? '',
  meta: [(v.partOfSpeech ?? '').toUpperCase(), (v.cefrLevel ?? '').toUpperCase(), `#${(v.context ?? '').toUpperCase()}`].join(' · '),
}));
const template = readFileSync(new URL('./reference.html', import.meta.url), 'utf8');
// Inside a script element: keep "</script>" out of the data.
const data = JSON.stringify(rows).replaceAll('<', '\\u003c');
process.stdout.write(template.replace('/*ROWS*/[]', () => data));
