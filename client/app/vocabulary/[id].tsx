import { PlaceholderScreen } from '@/shell';

export default function VocabularyByIdRoute() {
  return <PlaceholderScreen route="vocabulary/[id]" />;
}
