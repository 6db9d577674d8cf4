// What the phrasebook answers must hold before a screen reads them.
import * as v from 'valibot';
import { known, maybe, optionalList, orDefault, orNull, type AnswerSchema } from '../core';
import { REVIEW } from '../practice/schemas';
import {
  PhraseKind,
  PhraseLiteralness,
  PhraseRegister,
  type PhraseAnalysis,
  type PhraseLog,
  type PhraseRendering,
  type UserPhrase,
} from './types';

const text = v.string();

const RENDERING: AnswerSchema<PhraseRendering> = v.looseObject({
  text,
  kind: known(Object.values(PhraseKind)),
  register: known(Object.values(PhraseRegister)),
  literalness: known(Object.values(PhraseLiteralness)),
  backTranslation: maybe(text),
  whenToUse: maybe(text),
  frame: maybe(text),
});

export const PHRASE_ANALYSIS: AnswerSchema<PhraseAnalysis> = v.looseObject({
  sourceText: text,
  function: text,
  renderings: optionalList(RENDERING),
});

/** A partial analysis is still being written: only the renderings so far are read from it. */
export const PARTIAL_PHRASE_ANALYSIS: AnswerSchema<PhraseAnalysis> = v.looseObject({
  sourceText: orDefault(text, ''),
  function: orDefault(text, ''),
  renderings: optionalList(RENDERING),
});

export const USER_PHRASE: AnswerSchema<UserPhrase> = v.looseObject({
  id: text,
  sourceText: text,
  sourceLanguage: text,
  targetLanguage: text,
  function: maybe(text),
  renderings: optionalList(RENDERING),
  selectedIndex: orDefault(v.number(), 0),
  createdAt: text,
});

export const PHRASE_LOG: AnswerSchema<PhraseLog> = v.looseObject({
  currentBox: maybe(v.number()),
  missCount: maybe(v.number()),
  nextDueAt: orNull(text),
  reviews: optionalList(REVIEW),
});
