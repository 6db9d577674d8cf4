import { describe, expect, it, vi } from 'vitest';
import { applyRouteParams } from './routeParams';

function run(query: string) {
  const calls: string[] = [];
  const record = (name: string) => vi.fn((...args: unknown[]) => calls.push(`${name}(${args.map((a) => JSON.stringify(a)).join(',')})`));
  const kept = applyRouteParams(new URLSearchParams(query), {
    resetFilters: record('reset'),
    addContextTag: record('addContextTag'),
    toggleCefrLevel: record('toggleCefrLevel'),
    setSource: record('setSource'),
    setDeck: record('setDeck'),
    selectWord: record('selectWord'),
    lookUpLexiconId: record('lookUp'),
  });
  return { calls, kept: kept?.toString() ?? null };
}

describe('applyRouteParams', () => {
  it.each([
    ['', [], null],
    ['context=Travel&cefrLevel=B2', ['reset()', 'addContextTag("Travel")', 'toggleCefrLevel("b2")'], ''],
    ['sourcePlatform=youtube', ['setSource({"platform":"youtube","title":""})'], ''],
    ['deck=phrases&x=1', ['setDeck("phrases")'], 'x=1'],
    ['deck=dialogues', ['setDeck("dialogues")'], ''],
    ['wordId=uv-1&wordId=uv-2', ['selectWord("uv-1")'], ''],
    ['vocabularyId=voc-9', ['lookUp("voc-9")'], ''],
    ['deck=dialogues&wordId=uv-1', ['setDeck("dialogues")', 'selectWord("uv-1")'], ''],
  ])('%j acts once and keeps %j', (query, calls, kept) => {
    const outcome = run(query);
    expect(outcome.calls).toEqual(calls);
    expect(outcome.kept).toBe(kept);
  });
});
