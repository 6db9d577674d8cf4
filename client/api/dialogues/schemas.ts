// What the dialogue answers must hold before a screen reads them.
import * as v from 'valibot';
import { list, maybe, type AnswerSchema } from '../core';
import { DialogueSpanKind, DialogueSpeaker, DialogueStatus, type Dialogue, type DialogueTheme } from './types';

const text = v.string();
const count = v.number();

const SPAN = v.looseObject({ kind: v.picklist(Object.values(DialogueSpanKind)), refId: text, start: count, end: count });

const TURN = v.looseObject({
  ordinal: count,
  speaker: v.picklist(Object.values(DialogueSpeaker)),
  speakerLabel: text,
  text,
  translation: maybe(text),
  spans: list(SPAN),
});

export const DIALOGUE: AnswerSchema<Dialogue> = v.looseObject({
  id: text,
  status: v.picklist(Object.values(DialogueStatus)),
  context: text,
  title: text,
  targetLanguage: text,
  sourceLanguage: text,
  turnCount: count,
  heardCount: count,
  turns: list(TURN),
});

export const DIALOGUES: AnswerSchema<Dialogue[]> = list(DIALOGUE);

export const DIALOGUE_THEMES: AnswerSchema<DialogueTheme[]> = list(
  v.looseObject({ context: text, eligible: v.boolean(), wordCount: count, shortfall: count }),
);
