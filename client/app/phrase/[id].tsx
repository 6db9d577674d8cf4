<<<<<<< HEAD
import { useParams } from 'react-router';
import { PhraseScreen } from '@/phrasebook';
=======
import { PlaceholderScreen } from '@/shell';
>>>>>>> main

export default function PhraseByIdRoute() {
  const { id } = useParams();
  return <PhraseScreen id={id} />;
}
