import { WordDetailScreen } from '@/vocabulary';

export default function VocabularyByIdRoute() {
  return <WordDetailScreen />;
}
