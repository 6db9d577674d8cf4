// What the dialogue answers must hold before a screen reads them.
import * as v from 'valibot';
import { known, list, maybe, optionalList, type AnswerSchema } from '../core';
import { DialogueSpanKind, DialogueSpeaker, DialogueStatus, type Dialogue, type DialogueTheme } from './types';

const text = v.string();
const count = v.number();

const SPAN = v.looseObject({ kind: known(Object.values(DialogueSpanKind)), refId: text, start: count, end: count });

const TURN = v.looseObject({
  ordinal: count,
  speaker: known(Object.values(DialogueSpeaker)),
  speakerLabel: text,
  text,
  translation: maybe(text),
  spans: optionalList(SPAN),
});

export const DIALOGUE: AnswerSchema<Dialogue> = v.looseObject({
  id: text,
  status: known(Object.values(DialogueStatus)),
  context: text,
  title: text,
  targetLanguage: text,
  sourceLanguage: text,
  turnCount: count,
  heardCount: count,
  turns: optionalList(TURN),
});

export const DIALOGUES: AnswerSchema<Dialogue[]> = list(DIALOGUE);

export const DIALOGUE_THEMES: AnswerSchema<DialogueTheme[]> = list(
  v.looseObject({ context: text, eligible: v.boolean(), wordCount: count, shortfall: count }),
);
