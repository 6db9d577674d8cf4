import { PlaceholderScreen } from '@/shell/PlaceholderScreen';

export default function VocabularyByIdRoute() {
  return <PlaceholderScreen route="vocabulary/[id]" />;
}
