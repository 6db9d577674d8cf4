import { VocabularyTabScreen } from '@/vocabulary';

export default function ProtectedVocabularysRoute() {
  return <VocabularyTabScreen />;
}
