import type { Pagination } from '../core';

export const PhraseKind = { Fixed: 'fixed', Frame: 'frame' } as const;
export type PhraseKind = (typeof PhraseKind)[keyof typeof PhraseKind];

export const PhraseLiteralness = {
  IdiomEquivalent: 'idiom_equivalent',
  NearProverb: 'near_proverb',
  NaturalParaphrase: 'natural_paraphrase',
  Literal: 'literal',
} as const;
export type PhraseLiteralness = (typeof PhraseLiteralness)[keyof typeof PhraseLiteralness];

export const PhraseRegister = { Formal: 'formal', Informal: 'informal', Neutral: 'neutral' } as const;
export type PhraseRegister = (typeof PhraseRegister)[keyof typeof PhraseRegister];

/** One way to say a phrase in the target language. */
export interface PhraseRendering {
  text: string;
  kind: PhraseKind;
  register: PhraseRegister;
  literalness: PhraseLiteralness;
  backTranslation?: string;
  whenToUse?: string;
  frame?: string;
}

/** Body of the phrase analysis. */
export interface PhraseAnalysisRequest {
  sourceText: string;
}

/** The service's answer to what the learner wants to say; "partial" frames carry the same shape. */
export interface PhraseAnalysis {
  sourceText: string;
  function: string;
  renderings: PhraseRendering[];
}

export interface UserPhrase {
  id: string;
  sourceText: string;
  sourceLanguage: string;
  targetLanguage: string;
  function?: string;
  renderings: PhraseRendering[];
  selectedIndex: number;
  createdAt: string;
}

export interface UserPhrasePage {
  data: UserPhrase[];
  pagination: Pagination;
}

export interface SavePhraseBody {
  sourceText: string;
  function: string;
  renderings: PhraseRendering[];
}

/** The list's filters: kind and register are never set together. */
export interface PhraseListFilters {
  fn?: string;
  register?: PhraseRegister;
  kind?: PhraseKind;
  search?: string;
}

export interface PhraseReview {
  reviewedAt: string;
  leitnerBox: number;
  isCorrect: boolean;
  stability?: number;
}

/** A phrase's practice history. */
export interface PhraseLog {
  currentBox?: number;
  missCount?: number;
  nextDueAt?: string | null;
  reviews: PhraseReview[];
}
