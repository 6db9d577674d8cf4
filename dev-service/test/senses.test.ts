// The English lexicon answers the sense the sentence means: the part of speech the sentence gives
// the word, never a name's sense for a word in lower case, and the sense whose gloss shares most
// words with the sentence. Each word here has a first sense that would mislead.
import { describe, expect, it } from 'vitest';
import { lookUpEnglish } from '../src/lexicon/english.ts';
import type { PartOfSpeech } from '../src/lexicon/wordnet.ts';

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
    // Without a sentence: the commonest sense that is not a name's.
    ['heron', '', 'noun', /^Grey or white wading bird/],
    // Nothing in the sentence points elsewhere: the commonest sense.
    ['fluid', 'A viscous fluid.', 'noun', /^A substance that is fluid at room temperature/],
  ])('"%s" in "%s" is the %s "%s"', (word, sentence, partOfSpeech, definition) => {
    const found = lookUpEnglish(word, sentence);
    expect(found?.partOfSpeech).toBe(partOfSpeech);
    expect(found?.definition).toMatch(definition);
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

/**
 * Sentences in which a common word has one sense a reader would pick: the word as written there,
 * the sentence, and the dictionary form, part of speech and meaning a reader gives it. Where
 * WordNet splits that meaning into near senses, each of them counts.
 */
const READINGS: ReadonlyArray<readonly [written: string, sentence: string, lemma: string, partOfSpeech: PartOfSpeech, definition: RegExp]> = [
  ['light', 'The box was light enough for a child to carry.', 'light', 'adjective', /^Of comparatively little physical weight/],
  ['light', 'Please light the candles before the guests arrive.', 'light', 'verb', /^Cause to start burning/],
  ['light', 'She turned on the light in the kitchen.', 'light', 'noun', /^Any device serving as a source of illumination/],
  ['saw', 'I saw my teacher at the market yesterday.', 'see', 'verb', /^Perceive by sight|^Come together/],
  ['saw', 'He cut the branch off with a saw.', 'saw', 'noun', /^Hand tool having a toothed blade/],
  ['bank', 'She opened a savings account at the bank.', 'bank', 'noun', /^A financial institution/],
  ['account', 'She opened a savings account at the bank.', 'account', 'noun', /^A formal contractual relationship established to provide for regular banking/],
  ['bank', 'We sat on the bank of the river and watched the boats.', 'bank', 'noun', /^Sloping land/],
  ['bass', 'He caught a huge bass in the lake this morning.', 'bass', 'noun', /^Any of various North American freshwater fish|^Nontechnical name for any of numerous edible/],
  ['Cranes', 'Cranes flew low over the marsh at dawn.', 'crane', 'noun', /^Large long-necked wading bird/],
  ['flew', 'Last summer we flew to Turkey to visit our friends.', 'fly', 'verb', /^Travel in an airplane/],
  ['Turkey', 'Last summer we flew to Turkey to visit our friends.', 'Turkey', 'noun', /^A Eurasian republic/],
  ['stalled', 'The car stalled at the traffic lights.', 'stall', 'verb', /^Come to a stop/],
  ['lingered', 'The fog lingered over the harbour.', 'linger', 'verb', /^Remain present although waning/],
  ['bark', 'The bark of the old oak was rough and grey.', 'bark', 'noun', /^Tough protective covering of the woody stems/],
  ['bat', 'A bat flew out of the cave at dusk.', 'bat', 'noun', /^Nocturnal mouselike mammal/],
  ['bat', 'He swung the bat and hit the ball over the fence.', 'bat', 'noun', /^A club used for hitting a ball/],
  ['spring', 'The cherry trees blossom every spring.', 'spring', 'noun', /^The season of growth/],
  ['match', 'He struck a match to see in the dark.', 'match', 'noun', /^Lighter consisting of a thin piece of wood/],
  ['match', 'Our team won the football match on Saturday.', 'match', 'noun', /^A formal contest/],
  ['watch', 'He looked at his watch and hurried to the station.', 'watch', 'noun', /^A small portable timepiece/],
  ['watched', 'We watched a film on television last night.', 'watch', 'verb', /^Look attentively|^See or watch/],
  ['left', 'She left the house early this morning.', 'leave', 'verb', /^Go away from a place/],
  ['rose', 'The sun rose over the mountains.', 'rise', 'verb', /^Move upward|^Come up, of celestial bodies/],
  ['ring', 'He gave her a gold ring with a small diamond.', 'ring', 'noun', /^Jewelry consisting of a circlet/],
  ['fair', 'The teacher was fair to every student.', 'fair', 'adjective', /^Free from favoritism/],
  ['kind', 'She was very kind to her new neighbours.', 'kind', 'adjective', /^Having or showing a tender and considerate/],
  ['kind', 'What kind of music do you like?', 'kind', 'noun', /^A category of things/],
  ['mean', 'What do you mean by that remark?', 'mean', 'verb', /^Mean or intend to express or convey/],
  ['play', 'The children play in the park after school.', 'play', 'verb', /^Be at play|^Participate in games/],
  ['plant', 'Water the plant on the windowsill once a week.', 'plant', 'noun', /^\(botany\) a living organism/],
  ['plant', 'The car plant employs two thousand workers.', 'plant', 'noun', /^Buildings for carrying on industrial labor/],
  ['fine', 'He had to pay a fine for parking in the wrong place.', 'fine', 'noun', /^Money extracted as a penalty/],
  ['table', 'Put the plates on the kitchen table.', 'table', 'noun', /^A piece of furniture/],
  ['booked', 'We booked a table at the restaurant for eight.', 'book', 'verb', /^Arrange for and reserve/],
  ['runs', 'She runs five kilometres every morning.', 'run', 'verb', /^Move fast by using one's feet/],
  ['ran', 'He ran a small bakery for twenty years.', 'run', 'verb', /^Direct or control/],
  ['drove', 'She drove her car to work.', 'drive', 'verb', /^Operate or control a vehicle/],
  ['ate', 'We ate dinner together in the garden.', 'eat', 'verb', /^Take in solid food|^Eat a meal/],
  ['wrote', 'She wrote a long letter to her grandmother.', 'write', 'verb', /^Communicate \(with\) in writing|^Communicate or express by writing/],
  ['letter', 'She wrote a long letter to her grandmother.', 'letter', 'noun', /^A written message/],
  ['letter', 'The word begins with the letter B.', 'letter', 'noun', /^The conventional characters of the alphabet/],
  ['children', 'The children were playing in the garden.', 'child', 'noun', /^A young person of either sex/],
  ['feet', 'My feet hurt after the long walk.', 'foot', 'noun', /^The part of the leg of a human being below the ankle/],
  ['geese', 'The geese flew south for the winter.', 'goose', 'noun', /^Web-footed long-necked/],
  ['cold', 'I caught a cold last week and stayed at home.', 'cold', 'noun', /^A mild viral infection/],
  ['cold', 'The water was too cold for swimming.', 'cold', 'adjective', /^Having a low or inadequate temperature/],
  ['key', 'I lost the key to my front door.', 'key', 'noun', /^Metal device shaped/],
  ['note', 'She left a note on the fridge for her son.', 'note', 'noun', /^A short personal letter|^A brief written record/],
  ['fall', 'Leaves fall from the trees in autumn.', 'fall', 'verb', /^Descend in free fall/],
  ['date', 'What is the date today?', 'date', 'noun', /^The specified day of the month|^A particular day specified/],
  ['seal', 'A seal was lying on the rocks by the sea.', 'seal', 'noun', /^Any of numerous marine mammals/],
  ['pen', 'Can I borrow your pen to sign this form?', 'pen', 'noun', /^A writing implement/],
  ['rock', 'She sat on a rock by the river.', 'rock', 'noun', /^A lump or mass of hard consolidated/],
  ['train', 'The train to London was twenty minutes late.', 'train', 'noun', /^Public transport provided by a line of railway cars/],
  ['trains', 'She trains every day for the marathon.', 'train', 'verb', /^Exercise in order to prepare for an event|^Undergo training/],
  ['bill', 'The waiter brought us the bill after dinner.', 'bill', 'noun', /^An itemized statement of money owed/],
  ['star', 'The star of the film gave an interview on television.', 'star', 'noun', /^An actor who plays a principal role|^A performer who receives prominent billing/],
  ['star', 'The brightest star in the night sky is Sirius.', 'star', 'noun', /^\(astronomy\) a celestial body|^Any celestial body visible/],
  ['head', 'She is the head of the school.', 'head', 'noun', /^A person who is in charge|^The educator who has executive authority for a school/],
  ['chair', 'He sat on a wooden chair by the window.', 'chair', 'noun', /^A seat for one person/],
  ['court', 'The judge of the court sent him to prison.', 'court', 'noun', /^An assembly \(including one or more judges\)|^A tribunal that is presided over/],
  ['cell', 'The prisoner was locked in his cell for the night.', 'cell', 'noun', /^A room where a prisoner is kept/],
  ['mouse', 'Click the left button of the mouse to open the file.', 'mouse', 'noun', /^A hand-operated electronic device/],
  ['glasses', 'She put on her glasses to read the menu.', 'glasses', 'noun', /^\(plural\) optical instrument/],
  ['pupils', 'The school has four hundred pupils.', 'pupil', 'noun', /^A learner who is enrolled|^A young person attending school/],
  ['orange', 'She peeled an orange for breakfast.', 'orange', 'noun', /^Round yellow to orange fruit/],
  ['sharp', 'Be careful, the knife is very sharp.', 'sharp', 'adjective', /^Having or made by a thin edge or sharp point/],
  ['bright', 'She is a bright student who learns quickly.', 'bright', 'adjective', /^Characterized by quickness and ease in learning/],
  ['hard', 'The exam was very hard.', 'hard', 'adjective', /^Not easy; requiring great physical or mental effort/],
  ['hard', 'He works hard every day.', 'hard', 'adverb', /^With effort or force or vigor/],
  ['fast', 'He drives too fast on the motorway.', 'fast', 'adverb', /^Quickly or rapidly/],
  ['ground', 'She ground the coffee beans every morning.', 'grind', 'verb', /^Reduce to small pieces or particles/],
  ['found', 'I found my keys under the sofa.', 'find', 'verb', /^Come upon after searching|^Come upon, as if by accident/],
  ['lay', 'The cat lay in the sun all afternoon.', 'lie', 'verb', /^Be lying, be prostrate/],
  ['wound', 'She wound the old clock before going to bed.', 'wind', 'verb', /^Coil the spring of/],
  ['bore', 'She bore the pain without a word of complaint.', 'bear', 'verb', /^Put up with something or somebody unpleasant/],
  ['spoke', 'He spoke to the manager about the problem.', 'speak', 'verb', /^Exchange thoughts; talk with|^Express in speech/],
  ['trunk', 'The elephant lifted the log with its trunk.', 'trunk', 'noun', /^A long flexible snout/],
  ['trunk', 'He put the suitcases in the trunk of the car.', 'trunk', 'noun', /^Compartment in an automobile/],
  ['lift', 'We took the lift to the tenth floor.', 'lift', 'noun', /^Lifting device consisting of a platform or cage/],
  ['jam', 'She spread strawberry jam on her toast.', 'jam', 'noun', /^Preserve of crushed fruit/],
  ['pitch', 'The players walked onto the football pitch.', 'pitch', 'noun', /^A sports field/],
  ['duck', 'A duck was swimming on the pond.', 'duck', 'noun', /^Small wild or domesticated web-footed/],
  ['duck', 'He had to duck to get through the low door.', 'duck', 'verb', /^To move \(the head or body\) quickly downwards/],
  ['tie', 'He wore a blue tie to the interview.', 'tie', 'noun', /^Neckwear consisting of a long narrow piece/],
  ['coach', 'The coach told the players to run faster.', 'coach', 'noun', /^\(sports\) someone in charge of training/],
  ['club', 'She joined a chess club at school.', 'club', 'noun', /^A formal association of people/],
  ['flight', 'Our flight to Rome was delayed by two hours.', 'flight', 'noun', /^A scheduled trip by plane|^An instance of traveling by air/],
  ['China', 'The ship sailed from China to Brazil with a cargo of tea.', 'China', 'noun', /^A communist nation that covers a vast territory/],
  ['Mercury', 'Mercury is the smallest planet in the solar system.', 'Mercury', 'noun', /^The smallest planet and the nearest to the sun/],
  ['turkey', 'We roasted a turkey for the holiday dinner.', 'turkey', 'noun', /^Flesh of large domesticated fowl|^Large gallinaceous bird/],
  ['right', 'Turn right at the next corner.', 'right', 'adverb', /^Toward or on the right/],
  ['well', 'She sings very well.', 'well', 'adverb', /^\(often used as a combining form\) in a good or proper|^With skill or in a pleasing manner/],
  ['close', 'Please close the window, it is cold.', 'close', 'verb', /^Move so that an opening or passage is obstructed/],
  ['present', 'He bought a present for his mother.', 'present', 'noun', /^Something presented as a gift/],
  ['can', 'She opened a can of beans for lunch.', 'can', 'noun', /^Airtight sealed metal container/],
];
/** The share of them read as a reader would; the rest are listed when it falls short. */
const RIGHT_AT_LEAST = 0.79;

describe('common words in sentences of their own', () => {
  it(`reads at least ${RIGHT_AT_LEAST * 100} % of ${READINGS.length} as a reader would: dictionary form, part of speech and sense`, () => {
    const misread = READINGS.flatMap(([written, sentence, lemma, partOfSpeech, definition]) => {
      const found = lookUpEnglish(written, sentence);
      const right = found?.lemma === lemma && found.partOfSpeech === partOfSpeech && definition.test(found.definition);
      return right ? [] : [`"${written}" in "${sentence}": ${found ? `${found.lemma}, ${found.partOfSpeech}: ${found.definition}` : 'nothing'}`];
    });
    const share = (READINGS.length - misread.length) / READINGS.length;
    expect(share, `${Math.round(share * 1000) / 10} % right; misread:\n${misread.join('\n')}`).toBeGreaterThanOrEqual(RIGHT_AT_LEAST);
  });
});
