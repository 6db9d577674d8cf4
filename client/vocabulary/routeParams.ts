// What the tab does with its route parameters: each is acted on once and then removed.
import { CEFR_LEVELS, type CefrLevel } from '@/stores';
import { isDeck, type Deck } from './DeckSegmentControl';

export interface RouteParamActions {
  resetFilters: () => void;
  addContextTag: (tag: string) => void;
  toggleCefrLevel: (level: CefrLevel) => void;
  setSource: (source: { platform: string; title: string }) => void;
  setDeck: (deck: Deck) => void;
  selectWord: (id: string) => void;
  lookUpLexiconId: (id: string) => void;
}

const HANDLED = ['context', 'cefrLevel', 'sourcePlatform', 'sourceTitle', 'wordId', 'vocabularyId'] as const;

const isCefrLevel = (value: string): value is CefrLevel => (CEFR_LEVELS as readonly string[]).includes(value);

/** Acts on the parameters and answers the ones to keep (an unknown `deck` stays); null when nothing applied. */
export function applyRouteParams(params: URLSearchParams, actions: RouteParamActions): URLSearchParams | null {
  const first = (name: string) => params.get(name);
  const context = first('context');
  const level = first('cefrLevel');
  const deck = first('deck');
  const platform = first('sourcePlatform');
  const title = first('sourceTitle');
  const wordId = first('wordId');
  const lexiconId = first('vocabularyId');
  const switchesDeck = isDeck(deck);
  if ([context, level, platform, title, wordId, lexiconId].every((value) => value === null) && !switchesDeck) return null;

  if (context !== null || level !== null) {
    actions.resetFilters();
    if (context) actions.addContextTag(context);
    const code = level?.trim().toLowerCase() ?? '';
    if (isCefrLevel(code)) actions.toggleCefrLevel(code);
  }
  if (switchesDeck) actions.setDeck(deck);
  if (platform !== null || title !== null) actions.setSource({ platform: platform ?? '', title: title ?? '' });
  if (wordId) actions.selectWord(wordId);
  if (lexiconId) actions.lookUpLexiconId(lexiconId);

  const kept = new URLSearchParams(params);
  for (const name of HANDLED) kept.delete(name);
  if (switchesDeck) kept.delete('deck');
  return kept;
}
