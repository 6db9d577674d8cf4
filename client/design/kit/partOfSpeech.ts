export type PartOfSpeechKey =
  | 'noun'
  | 'verb'
  | 'adjective'
  | 'adverb'
  | 'pronoun'
  | 'determiner'
  | 'article'
  | 'preposition'
  | 'conjunction'
  | 'interjection'
  | 'numeral'
  | 'auxiliary'
  | 'particle';

type PosTable = Readonly<Partial<Record<PartOfSpeechKey, string>>>;

export const POS_LABELS: Readonly<Record<string, PosTable>> = {
  en: {
    noun: 'Noun', verb: 'Verb', adjective: 'Adjective', adverb: 'Adverb', pronoun: 'Pronoun',
    determiner: 'Determiner', article: 'Article', preposition: 'Preposition', conjunction: 'Conjunction',
    interjection: 'Interjection', numeral: 'Numeral', auxiliary: 'Auxiliary verb', particle: 'Particle',
  },
  es: {
    noun: 'Sustantivo', verb: 'Verbo', adjective: 'Adjetivo', adverb: 'Adverbio', pronoun: 'Pronombre',
    determiner: 'Determinante', article: 'Artículo', preposition: 'Preposición', conjunction: 'Conjunción',
    interjection: 'Interjección', numeral: 'Numeral', auxiliary: 'Verbo auxiliar', particle: 'Partícula',
  },
  fr: {
    noun: 'Nom', verb: 'Verbe', adjective: 'Adjectif', adverb: 'Adverbe', pronoun: 'Pronom',
    determiner: 'Déterminant', article: 'Article', preposition: 'Préposition', conjunction: 'Conjonction',
    interjection: 'Interjection', numeral: 'Numéral', auxiliary: 'Verbe auxiliaire', particle: 'Particule',
  },
  it: {
    noun: 'Nome', verb: 'Verbo', adjective: 'Aggettivo', adverb: 'Avverbio', pronoun: 'Pronome',
    determiner: 'Determinante', article: 'Articolo', preposition: 'Preposizione', conjunction: 'Congiunzione',
    interjection: 'Interiezione', numeral: 'Numerale', auxiliary: 'Verbo ausiliare', particle: 'Particella',
  },
  de: {
    noun: 'Substantiv', verb: 'Verb', adjective: 'Adjektiv', adverb: 'Adverb', pronoun: 'Pronomen',
    determiner: 'Determinativ', article: 'Artikel', preposition: 'Präposition', conjunction: 'Konjunktion',
    interjection: 'Interjektion', numeral: 'Numerale', auxiliary: 'Hilfsverb', particle: 'Partikel',
  },
  pt: {
    noun: 'Substantivo', verb: 'Verbo', adjective: 'Adjetivo', adverb: 'Advérbio', pronoun: 'Pronome',
    determiner: 'Determinante', article: 'Artigo', preposition: 'Preposição', conjunction: 'Conjunção',
    interjection: 'Interjeição', numeral: 'Numeral', auxiliary: 'Verbo auxiliar', particle: 'Partícula',
  },
  ru: {
    noun: 'Существительное', verb: 'Глагол', adjective: 'Прилагательное', adverb: 'Наречие',
    pronoun: 'Местоимение', determiner: 'Определитель', article: 'Артикль', preposition: 'Предлог',
    conjunction: 'Союз', interjection: 'Междометие', numeral: 'Числительное',
    auxiliary: 'Вспомогательный глагол', particle: 'Частица',
  },
};

export const POS_SHORT_LABELS: Readonly<Record<string, PosTable>> = {
  en: {
    adjective: 'Adj.', adverb: 'Adv.', pronoun: 'Pron.', determiner: 'Det.', preposition: 'Prep.',
    conjunction: 'Conj.', interjection: 'Interj.', numeral: 'Num.', auxiliary: 'Aux.', particle: 'Part.',
  },
  es: {
    noun: 'Sust.', adjective: 'Adj.', adverb: 'Adv.', pronoun: 'Pron.', determiner: 'Det.', preposition: 'Prep.',
    conjunction: 'Conj.', interjection: 'Interj.', numeral: 'Num.', auxiliary: 'Aux.', particle: 'Part.',
  },
  fr: {
    adjective: 'Adj.', adverb: 'Adv.', pronoun: 'Pron.', determiner: 'Dét.', preposition: 'Prép.',
    conjunction: 'Conj.', interjection: 'Interj.', numeral: 'Num.', auxiliary: 'Aux.', particle: 'Part.',
  },
  it: {
    adjective: 'Agg.', adverb: 'Avv.', pronoun: 'Pron.', determiner: 'Det.', preposition: 'Prep.',
    conjunction: 'Cong.', interjection: 'Inter.', numeral: 'Num.', auxiliary: 'Ausil.', particle: 'Part.',
  },
  de: {
    noun: 'Subst.', adjective: 'Adj.', adverb: 'Adv.', pronoun: 'Pron.', determiner: 'Det.', preposition: 'Präp.',
    conjunction: 'Konj.', interjection: 'Interj.', numeral: 'Num.', auxiliary: 'Hilfsv.', particle: 'Part.',
  },
  pt: {
    noun: 'Subst.', adjective: 'Adj.', adverb: 'Adv.', pronoun: 'Pron.', determiner: 'Det.', preposition: 'Prep.',
    conjunction: 'Conj.', interjection: 'Interj.', numeral: 'Num.', auxiliary: 'Aux.', particle: 'Part.',
  },
  ru: {
    noun: 'Сущ.', verb: 'Глаг.', adjective: 'Прил.', adverb: 'Нареч.', pronoun: 'Мест.', determiner: 'Опред.',
    preposition: 'Предл.', conjunction: 'Союз', interjection: 'Межд.', numeral: 'Числ.', auxiliary: 'Вспом.',
    particle: 'Част.',
  },
};

function tableFor(tables: Readonly<Record<string, PosTable>>, language: string | null | undefined): PosTable {
  const code = (language ?? '').trim().toLowerCase();
  return (Object.prototype.hasOwnProperty.call(tables, code) ? tables[code] : undefined) ?? tables.en ?? {};
}

function lookup(table: PosTable, key: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(table, key) ? table[key as PartOfSpeechKey] : undefined;
}

export function localizePartOfSpeech(language: string | null | undefined, partOfSpeech: string | null | undefined): string | null {
  if (partOfSpeech == null || partOfSpeech === '') return null;
  const key = partOfSpeech.trim().toLowerCase();
  return lookup(tableFor(POS_LABELS, language), key) ?? lookup(POS_LABELS.en ?? {}, key) ?? partOfSpeech;
}

export function shortenPartOfSpeech(language: string | null | undefined, partOfSpeech: string | null | undefined): string | null {
  if (partOfSpeech == null || partOfSpeech === '') return null;
  const key = partOfSpeech.trim().toLowerCase();
  return (
    lookup(tableFor(POS_SHORT_LABELS, language), key) ??
    lookup(POS_SHORT_LABELS.en ?? {}, key) ??
    localizePartOfSpeech(language, partOfSpeech)
  );
}
