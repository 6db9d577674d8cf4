// English look-ups answer from WordNet, and the practice written from a learner's saved words asks
// real questions: real meanings, real example sentences, nothing made up to fill a gap.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { callService } from './support/call.ts';
import { login } from './support/login.ts';
import { startStandIn, type RunningStandIn } from './support/standIn.ts';

/** The stand-in's texts for a word its lexicon lacks, and its old made-up context sentence. */
const PLACEHOLDERS = [/as it is used in this text/i, /a sentence with the word/i];
const hasPlaceholder = (text: string) => PLACEHOLDERS.some((pattern) => pattern.test(text));

let standIn: RunningStandIn;
beforeAll(async () => {
  standIn = await startStandIn({ PRACTICE_PREPARE_STEP_MS: '0', PRACTICE_QUEUE_PREPARE_MS: '0', STREAM_FRAME_DELAY_MS: '0' });
});
afterAll(async () => {
  await standIn?.stop();
});

async function signIn(email: string) {
  const token = (await login({ issuer: standIn.issuer, email, password: 'quillo-test' })).access_token;
  return (method: string, path: string, body?: unknown) => callService(standIn.origin, method, path, body, token);
}

/** The final analysis of a streamed look-up. */
function finalFrame(stream: string): unknown {
  const final = stream.split('\n\n').find((block) => block.startsWith('event: final\n'));
  return final ? JSON.parse(final.slice(final.indexOf('data: ') + 6)) : undefined;
}

describe('looking up an English word', () => {
  it.each([
    ['perfunctory', 'His perfunctory nod said enough.', 'perfunctory', 'adjective'],
    ['meandered', 'The river meandered through the valley.', 'meander', 'verb'],
    ['Mice', 'Mice ran under the floor.', 'mouse', 'noun'],
    ['deftly', 'She deftly caught the cup.', 'deftly', 'adverb'],
    ['take off', 'Please take off your shoes.', 'take off', 'verb'],
  ])('"%s" answers its dictionary form, part of speech, meaning and examples', async (word, selectedText, lemma, partOfSpeech) => {
    const call = await signIn('ada@quillo.test');
    const plain = await call('POST', '/v1/lexicons/analyze', { word, selectedText });
    expect(plain.status).toBe(200);
    const analysis = plain.json.data;
    expect(analysis).toMatchObject({ language: 'en', lemma, partOfSpeech, sourceText: selectedText });
    expect(analysis.definition).toMatch(/^\p{Lu}.+\.$/u);
    expect(hasPlaceholder(analysis.definition)).toBe(false);
    expect(analysis.examples.length).toBeGreaterThan(0);
    const streamed = await call('POST', '/v1/lexicons/analyze/stream', { word, selectedText });
    expect(finalFrame(streamed.text)).toEqual(analysis);
  });

  it.each([
    ['herons', '…to watch the herons wade through the shallows', 'heron', 'noun', /^Grey or white wading bird/],
    ['crippled', "a strike that would have crippled the city's transit network", 'cripple', 'verb', /^Deprive of strength or efficiency/],
  ])('"%s" is looked up in the sense its sentence means, streamed and not', async (word, selectedText, lemma, partOfSpeech, definition) => {
    const call = await signIn('ada@quillo.test');
    const analysis = (await call('POST', '/v1/lexicons/analyze', { word, selectedText })).json.data;
    expect(analysis).toMatchObject({ lemma, partOfSpeech });
    expect(analysis.definition).toMatch(definition);
    expect(finalFrame((await call('POST', '/v1/lexicons/analyze/stream', { word, selectedText })).text)).toEqual(analysis);
  });

  it('answers synonyms and opposites where the lexicon has them', async () => {
    const call = await signIn('ada@quillo.test');
    const analysisOf = async (word: string) => (await call('POST', '/v1/lexicons/analyze', { word, selectedText: '' })).json.data;
    expect((await analysisOf('perfunctory')).synonyms).toEqual(expect.arrayContaining(['cursory']));
    expect((await analysisOf('wary')).opposites).toEqual(['unwary']);
  });

  it('answers a placeholder only for a word the lexicon lacks', async () => {
    const call = await signIn('ada@quillo.test');
    const analysis = (await call('POST', '/v1/lexicons/analyze', { word: 'zyqvox', selectedText: 'The zyqvox hung low.' })).json.data;
    expect(analysis).toMatchObject({ lemma: 'zyqvox', definition: 'The word "zyqvox" as it is used in this text.', examples: ['The zyqvox hung low.'] });
  });
});

describe("practice written from ada's words", () => {
  it('saved words carry their real part of speech, meaning and, where WordNet has one, an example sentence with the word', async () => {
    const call = await signIn('ada@quillo.test');
    const entries = (await call('GET', '/v1/user-vocabularies?limit=100')).json.data as Array<{ vocabulary: { lemma: string; partOfSpeech?: string; sourceText?: string } }>;
    const byLemma = new Map(entries.map((entry) => [entry.vocabulary.lemma, entry.vocabulary]));
    expect(byLemma.size).toBeGreaterThanOrEqual(20);
    for (const [lemma, vocabulary] of byLemma) {
      expect(hasPlaceholder(JSON.stringify(vocabulary)), lemma).toBe(false);
      if (vocabulary.sourceText !== undefined) expect(vocabulary.sourceText.toLowerCase(), lemma).toContain(lemma);
    }
    expect([...byLemma.values()].filter((vocabulary) => vocabulary.sourceText).length).toBeGreaterThanOrEqual(20);
    expect(Object.fromEntries(['mellow', 'sparse', 'zealous', 'deft', 'nuance'].map((lemma) => [lemma, byLemma.get(lemma)?.partOfSpeech]))).toEqual({
      mellow: 'adjective',
      sparse: 'adjective',
      zealous: 'adjective',
      deft: 'adjective',
      nuance: 'noun',
    });
  });

  it('asks about every word with no placeholder in any prompt or option, meanings always distinct', async () => {
    const call = await signIn('ada@quillo.test');
    // Every kind the writer has, so each of them meets the fixture words.
    expect((await call('PATCH', '/v1/preferences', { practiceModules: ['MultipleChoice', 'Cloze', 'Matching', 'Flashcard', 'Hangman'] })).status).toBe(200);
    const entries = (await call('GET', '/v1/user-vocabularies?limit=100')).json.data as Array<{ vocabulary: { lemma: string } }>;
    const saved = new Set(entries.map((entry) => entry.vocabulary.lemma));
    const asked = new Set<string>();
    const kinds = new Set<string>();
    for (let round = 0; round < 12 && asked.size < saved.size; round += 1) {
      const session = (await call('GET', '/v1/exercises/sessions/current')).json.data as {
        id: string;
        items: Array<{ id: string; type: string; prompt: Record<string, unknown> }>;
      };
      for (const item of session.items) {
        kinds.add(item.type);
        const shown = JSON.stringify(item.prompt);
        expect(hasPlaceholder(shown), shown).toBe(false);
        if (item.type === 'MultipleChoice') {
          const texts = (item.prompt.options as Array<{ text: string }>).map((option) => option.text.toLowerCase());
          expect(texts).toHaveLength(4);
          expect(new Set(texts).size, shown).toBe(4);
        }
        if (item.type === 'Matching') {
          const meanings = (item.prompt.pairs as Array<{ definition: string }>).map((pair) => pair.definition.toLowerCase());
          expect(new Set(meanings).size, shown).toBe(meanings.length);
        }
        if (item.type === 'Cloze') {
          expect(String(item.prompt.sentence).split('___'), shown).toHaveLength(2);
          // The gap comes with a hint: what the missing word means.
          expect(String(item.prompt.instruction), shown).toMatch(/^Fill in the word that means: \p{Lu}.+\.$/u);
        }
        // Answered right (a second answer replaces the first), the words go out for days and
        // the next session asks about others.
        const path = `/v1/exercises/sessions/${session.id}/items/${item.id}/attempts`;
        const solution = (await call('POST', path, { submittedAnswer: {}, responseTimeMs: 500 })).json.data.correctAnswer as {
          correctAnswer?: string;
          correctOptionId?: string;
          pairs?: Array<{ vocabularyId: string; correctValue: string }>;
        };
        const right = {
          answer: solution.correctAnswer,
          selectedOptionId: solution.correctOptionId,
          pairs: solution.pairs?.map((pair) => ({ vocabularyId: pair.vocabularyId, submittedValue: pair.correctValue })),
        };
        expect((await call('POST', path, { submittedAnswer: right, responseTimeMs: 500 })).json.data.isCorrect, shown).toBe(true);
      }
      const listed = (await call('GET', '/v1/exercises/sessions')).json.data as Array<{ id: string; words: string[] }>;
      for (const lemma of listed.find((row) => row.id === session.id)?.words ?? []) asked.add(lemma);
      expect((await call('POST', `/v1/exercises/sessions/${session.id}/complete`)).status).toBe(200);
    }
    expect([...saved].filter((lemma) => !asked.has(lemma))).toEqual([]);
    expect(kinds).toEqual(new Set(['MultipleChoice', 'Cloze', 'Matching', 'Flashcard', 'Hangman']));
  });
});
