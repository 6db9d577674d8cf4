// The English lexicon answers the sense the sentence means: the part of speech the sentence gives
// the word, never a name's sense for a word in lower case, and the sense whose gloss shares most
// words with the sentence. Each word here has a first sense that would mislead.
import { describe, expect, it } from 'vitest';
import { lookUpEnglish } from '../src/lexicon/english.ts';
import { FRESH_READINGS, READINGS, type Reading } from './support/senseReadings.ts';

describe('the sense a sentence means', () => {
  it.each([
    ['herons', 'They stopped on the bridge to watch the herons wade through the shallows.', 'noun', /^Grey or white wading bird/],
    ['crippled', "It was a strike that would have crippled the city's transit network.", 'verb', /^Deprive of strength or efficiency/],
    ['china', "She set the table with her grandmother's china.", 'noun', /^High quality porcelain/],
    ['turkey', 'The turkey was roasted for six hours.', 'noun', /^Flesh of large domesticated fowl/],
    ['crane', 'A crane lifted the steel beams onto the roof.', 'noun', /^Lifts and moves heavy objects/],
    ['crane', 'A crane waded through the marsh looking for frogs.', 'noun', /^Large long-necked wading bird/],
    ['mercury', 'The mercury in the thermometer kept falling all night.', 'noun', /^Temperature measured by a mercury thermometer/],
    ['march', 'Thousands will march in protest against the new law.', 'verb', /^March in protest/],
    ['bark', 'The dogs began to bark at the stranger.', 'verb', /^Make barking sounds/],
    ['bank', 'She deposited the money in the bank on Monday.', 'noun', /^A financial institution/],
    ['cook', 'The accountant was caught trying to cook the books.', 'verb', /^Tamper, with the purpose of deception/],
    ['dry', 'Her dry humor made the long meeting bearable.', 'adjective', /^Humorously sarcastic or mocking/],
    ['green', 'The green tomatoes were not ripe yet.', 'adjective', /^Not fully developed or mature; not ripe/],
    ['fired', 'The company fired a quarter of its workers.', 'verb', /^Terminate the employment of/],
    // A plural opening the sentence is the subject of the verb after it, whatever the tagger makes of it.
    ['fall', 'Leaves fall from the trees in autumn.', 'verb', /^Descend in free fall/],
    // "last" and "next" start a phrase of their own: the word before them ends its noun phrase.
    ['cold', 'She had a cold last winter.', 'noun', /^A mild viral infection/],
    ['cold', 'I caught a cold last week and stayed at home.', 'noun', /^A mild viral infection/],
    // The other words are likely of the sense's kind: places for a city, clothes for a household tool.
    ['capital', 'Madrid is the capital of Spain.', 'noun', /^A seat of government/],
    ['iron', 'He pressed his trousers with a hot iron.', 'noun', /^Home appliance consisting of a flat metal base/],
    // The sense's examples name a place as the sentence does: "flying to Cincinnati", "the noon flight to Chicago".
    ['flew', 'She flew to Paris last week.', 'verb', /^Travel in an airplane/],
    ['flight', 'Our flight to Madrid was cancelled.', 'noun', /^A scheduled trip by plane|^An instance of traveling by air/],
    // An example of another word of the synset ("Her long skirt brushed the floor") says little of this word's company.
    ['swept', 'She swept the floor of the hall.', 'verb', /^Clean by sweeping|^Sweep with a broom/],
    // A verb's example that uses it with an object, as the sentence does: "Light a cigarette", not "The diners lit up".
    ['lit', 'She lit the fire in the evening.', 'verb', /^Cause to start burning/],
    // A verb of possession makes a noun of possession likely: a gift, not the time now.
    ['present', 'I received a present from my aunt.', 'noun', /^Something presented as a gift/],
    // The sentence and the sense share a word only in forms WordNet relates: "players", "for playing soccer".
    ['pitch', 'The players trained on the muddy pitch.', 'noun', /^A sports field/],
    // Without a sentence: the commonest sense that is not a name's.
    ['heron', '', 'noun', /^Grey or white wading bird/],
    // Nothing in the sentence points elsewhere: the commonest sense.
    ['fluid', 'A viscous fluid.', 'noun', /^A substance that is fluid at room temperature/],
  ])('"%s" in "%s" is the %s "%s"', (word, sentence, partOfSpeech, definition) => {
    const found = lookUpEnglish(word, sentence);
    expect(found?.partOfSpeech).toBe(partOfSpeech);
    expect(found?.definition).toMatch(definition);
  });

  it.each([
    // A sentence's first word before a verb in its plain form is its subject, whatever the tagger reads.
    ['Bears', 'Bears eat fish and berries.', 'bear', 'noun'],
    // Where the grammar says nothing, a part of speech WordNet's texts hardly use yields to the one they use.
    ['interest', 'The lender charges interest on every loan.', 'interest', 'noun'],
    ['sang', 'The choir sang a hymn at the service.', 'sing', 'verb'],
    // A form whose own entry WordNet's texts never used is the inflection of its listed dictionary form.
    ['teeth', 'The dentist cleaned my teeth yesterday.', 'tooth', 'noun'],
  ])('"%s" in "%s" is a form of the %s "%s"', (word, sentence, lemma, partOfSpeech) => {
    const found = lookUpEnglish(word, sentence);
    expect([found?.lemma, found?.partOfSpeech]).toEqual([lemma, partOfSpeech]);
  });

  it("takes a name's sense for a word that stands as a name, and only then", () => {
    expect(lookUpEnglish('Crane', 'We read a story by Crane in class.')?.definition).toMatch(/^United States (writer|poet)/);
    expect(lookUpEnglish('crane', 'We read a story about a crane in class.')?.definition).not.toMatch(/^United States/);
  });

  it('gives the synonyms, opposites and examples of the sense it chose', () => {
    const found = lookUpEnglish('fired', 'The company fired a quarter of its workers.');
    expect(found?.synonyms).toEqual(expect.arrayContaining(['dismiss']));
    expect(found?.opposites).toEqual(['hire']);
    expect(found?.examples[0]).toBe('The boss fired his secretary today.');
  });
});

/** The share of both tables read as a reader would; the misread ones are listed when it falls short. */
const RIGHT_AT_LEAST = 0.9;

const misreadIn = (readings: readonly Reading[]) =>
  readings.flatMap(([written, sentence, lemma, partOfSpeech, definition]) => {
    const found = lookUpEnglish(written, sentence);
    const right = found?.lemma === lemma && found.partOfSpeech === partOfSpeech && definition.test(found.definition);
    return right ? [] : [`"${written}" in "${sentence}": ${found ? `${found.lemma}, ${found.partOfSpeech}: ${found.definition}` : 'nothing'}`];
  });

describe('common words in sentences of their own', () => {
  const all = [...READINGS, ...FRESH_READINGS];
  it(`reads at least ${RIGHT_AT_LEAST * 100} % of ${all.length} as a reader would: dictionary form, part of speech and sense`, () => {
    const misread = misreadIn(all);
    const share = (all.length - misread.length) / all.length;
    const fresh = 1 - misreadIn(FRESH_READINGS).length / FRESH_READINGS.length;
    const figures = `${Math.round(share * 1000) / 10} % right (${Math.round(fresh * 1000) / 10} % of the fresh ones)`;
    expect(share, `${figures}; misread:\n${misread.join('\n')}`).toBeGreaterThanOrEqual(RIGHT_AT_LEAST);
  });
});
