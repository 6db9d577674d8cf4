export { VocabularyTabScreen } from './VocabularyTabScreen';
export { WordDetailScreen } from './detail/WordDetailScreen';
